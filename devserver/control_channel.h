#pragma once

#include "devserver/devserver.h"

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

/// The control protocol: one command a line, one line of JSON for each ({} or {"error": "..."} unless the
/// command answers with data).
///
///   ping                                        {}
///   ports                                       {"logon": 40001, "bank": ..., "room:207:1": ...}
///   fault <server> <none|refuse|garbage|close>  {}
///   sms <phone>                                 {"code": "123456"}, or an error when none was sent
///   ws <user id> <text>                         {} once the text is on its way to the user's WebSocket
///                                               connections; an error when the user has none
///   lobby <system|bot>                          {} once the next system or bot line is on its way to everybody
///   lobby <user id> <text>                      {} once that user's line (0: a system line) is on its way
///   bots <room> [<table>]                       {"table": n} once ready bots sit on the table's free chairs;
///                                               without a table, four at an empty one, which plays on by itself
///   table <room> <table>                        {"playing": false, "hands": 3, "chairs": [ids], "last": [4
///                                               scores] or null, "refused": 0, "series_over": false}
///   deal <room> <table> <seed|-> [<wall>]       {"table": n}: the next game made at that table takes the seed
///                                               (- keeps its own) and deals the wall (288 hex digits: the 144
///                                               tiles in front-draw order) in every hand
///   drop <room> <user id>                       {} once the user's connection to the room is closed, as a
///                                               network fault closes it; an error when it has none
///   quit                                        {}, then the loop ends
class ControlChannel {
public:
    struct Answer {
        std::string json;
        bool quit = false;
    };

    explicit ControlChannel(Devserver& server) : server_(server) {}

    Answer handle(std::string_view line);

private:
    Answer push_websocket(std::string_view line);
    Answer say_in_lobby(std::string_view line);
    Answer seat_bots(const std::vector<std::string_view>& words);
    Answer report_table(const std::vector<std::string_view>& words);
    Answer set_deal(const std::vector<std::string_view>& words);
    Answer drop_connection(const std::vector<std::string_view>& words);

    Devserver& server_;
};

/// Answers each line of `in` on `out` until "quit" or the end of `in`.
void run_control_loop(std::istream& in, std::ostream& out, ControlChannel& channel);

} // namespace devserver
