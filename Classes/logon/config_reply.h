#pragma once
// The configuration service's reply: SQL statements to run into the local database and the server's versions.
// Read first, in the reply's own order: its statements run before the versions are read, so a reply that fails
// after its statements (no "bv", say) still runs them; only a reply read whole sets the versions.
#include <optional>
#include <string>
#include <vector>

#include "core/data/reply_envelope.h"

struct struct_config_reply {
    std::vector<std::string> statements;               ///< "resdata", in order
    std::string business_version;                      ///< "bv"
    std::optional<std::string> must_update;            ///< "mv"
    std::optional<std::string> latest_loading_version; ///< "config"."lv"
    std::optional<std::string> latest_version;         ///< "config"."av"
};

struct struct_config_outcome {
    struct_reply_outcome reply; ///< its report is the text to show when not ok
    /// Whole when the reply is ok; after a failure in its data, the statements read before the failure.
    struct_config_reply config;
    /// A refusal by the service ("rescode" other than 0) halts the logon; every other failure lets it go on.
    bool halts_logon() const { return reply.failure == reply_failure::refused; }
};

/// The five checks of the reply, with the configuration's own texts.
struct_config_outcome read_config_reply(const struct_http_reply* reply);

/// Runs the statements, stores the business version and sets the update flags of the global data.
void apply_config_reply(const struct_config_reply& config);

/// What an outcome changes: a whole reply as `apply_config_reply`; a failed one runs the statements it read.
void apply_config_outcome(const struct_config_outcome& outcome);
