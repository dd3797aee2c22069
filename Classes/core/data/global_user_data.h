#pragma once
// The logged-on user. The logon success resets the record and fills it.
#include <cstdint>
#include <string>

/// Right bits of `struct_global_user_data::user_right` (and of the room's and friends' records).
inline constexpr uint32_t kUserRightUploadedFace = 0x1000000;
inline constexpr uint32_t kUserRightRegistered = 0x10000000;
inline constexpr uint32_t kUserRightPhoneBound = 0x20000000;

struct struct_global_user_data {
    int user_id = 0;
    std::string account;      ///< at most 32 bytes from the logon reply
    std::string nickname_gbk; ///< GBK bytes
    std::string password;     ///< the password value the logon client used for this logon
    std::string password_md5; ///< the logon reply's digest, 32 lowercase hex
    uint32_t user_right = 0;
    int64_t gold = 0;
    int64_t score = 0;
    int64_t charm = 0;
    int experience = 0;
    int face_id = 0; ///< preset avatar picture, 0 none
    int gender = 0;  ///< non-zero male
    int gift = 0;
    int ticket = 0;
    std::string extra_text; ///< logon descriptor 12 (the bound phone number), at most 12 bytes
    std::string face_url;   ///< address of the uploaded avatar
    std::string face_path;  ///< writable path + "face/" + file name of the own avatar
    int diamond = 0;
    int pay = 0;          ///< paid level; above 0 a member
    std::string nickname; ///< UTF-8, shown everywhere in the UI
    int logon_extra = 0;  ///< non-zero when the account is bound to WeChat
};
