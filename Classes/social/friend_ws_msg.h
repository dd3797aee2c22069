#pragma once
// The parameters of one outgoing friend command. Posters build it on their own stack; the friend host copies it
// before use.
#include <string>

struct struct_friend_ws_msg {
    int userid = 0;  ///< the other player
    int opcode = -1; ///< "opreq": 1 accept, 0 refuse; "goodbad": 1 like, 0 dislike
    int action = -1; ///< "find4num": 1 join the number's group, 0 leave it
    int pid = -1;    ///< present id of "sendgift"
    std::string num; ///< four-digit face-to-face number
    std::string msg; ///< chat text of "fchat", voice address of "fsound"
};
