#pragma once
// What the global data needs of the WebSocket channel: the channel registers itself with
// `class_global_data::set_ws_link` and unregisters (null) before it goes away.
#include <string>

class class_ws_link {
public:
    virtual ~class_ws_link() = default;
    /// True while the channel has a connection object.
    virtual bool ws_connected() const = 0;
    /// Sends the player's position (`class_global_data::get_self_position`) when connected.
    virtual void ReportPosition() = 0;
    /// Writes one text frame on the current connection; nothing while there is none.
    virtual void ws_send_text(const std::string& text) = 0;
};
