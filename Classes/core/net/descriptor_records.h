#pragma once
// Extension descriptors: the run of {u16 size, u16 type, size bytes} that follows some records of the logon and
// room servers, packed without gaps up to the end of the payload.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#pragma pack(push, 1)
struct tagDataDescribe {
    std::uint16_t size; // of the data behind this head
    std::uint16_t type;
};
#pragma pack(pop)
static_assert(sizeof(tagDataDescribe) == 4);

/// Descriptor types of the logon reply and of the user records.
enum descriptor_type : std::uint16_t {
    DESCRIPTOR_NONE = 0,             // the end of the run
    DESCRIPTOR_ACCOUNT = 2,          // logon reply: account name
    DESCRIPTOR_PASSWORD_MD5 = 3,     // logon reply: the password digest the client keeps
    DESCRIPTOR_NICKNAME = 10,        // GBK nickname
    DESCRIPTOR_EXTRA_TEXT = 12,      // logon reply: the bound phone number
    DESCRIPTOR_NICKNAME_BASE64 = 13, // Base64 of the UTF-8 nickname
    DESCRIPTOR_SECOND_TEXT = 301,    // user record: a second text
    DESCRIPTOR_USER_BYTE = 304,      // channel user record: one byte
};

/// Appends descriptors to the area behind a fixed record.
class CSendPacketHelper {
public:
    CSendPacketHelper(void* area, std::uint16_t capacity)
        : m_capacity(capacity), m_area(static_cast<unsigned char*>(area)) {}
    virtual ~CSendPacketHelper() = default;

    /// False, writing nothing, when the descriptor does not fit the capacity.
    bool AddPacket(const void* data, std::uint16_t size, std::uint16_t type);
    /// Bytes written so far.
    std::uint16_t GetDataSize() const { return m_fill; }

private:
    std::uint16_t m_fill = 0;
    std::uint16_t m_capacity;
    unsigned char* m_area;
};

/// Walks the descriptors of a received area. Reading ends (type 0, no data, for good) when fewer than 4 bytes
/// remain or a descriptor's data would run past the area.
class CRecvPacketHelper {
public:
    CRecvPacketHelper(const void* area, std::uint16_t size)
        : m_size(size), m_area(static_cast<const unsigned char*>(area)) {}
    virtual ~CRecvPacketHelper() = default;

    /// Fills `describe` with the next head and returns its data; null for a descriptor of size 0 and at the end.
    const void* GetData(tagDataDescribe& describe);

private:
    std::uint16_t m_position = 0;
    std::uint16_t m_size;
    const unsigned char* m_area;
};

namespace wire {

inline constexpr std::size_t kMaxTextDescriptor = 4095;

/// A text descriptor: the text (at most kMaxTextDescriptor bytes, no NUL inside) and its NUL. False, writing nothing, when it does not fit.
bool add_text_descriptor(CSendPacketHelper& helper, std::string_view text, std::uint16_t type);

/// The text of a text descriptor of at most `max_size` bytes: its data up to a NUL or to its end. Nothing for a
/// larger one or one without data (such a descriptor is skipped).
std::optional<std::string> descriptor_text(const void* data, const tagDataDescribe& describe, std::uint16_t max_size);

} // namespace wire
