/*
 * Packs and walks runs of sized, typed data blocks, with text handling on top. Both helpers keep a
 * position into memory they do not own, so the area must outlive them.
 */
#include "core/net/descriptor_records.h"

#include <cstring>

bool CSendPacketHelper::AddPacket(const void* data, std::uint16_t size, std::uint16_t type) {
    // The sum is wider than 16 bits, so it cannot wrap. With capacity 10 and nothing written, 6
    // data bytes just fit and 7 are refused.
    if (m_fill + size + sizeof(tagDataDescribe) > m_capacity || (size > 0 && data == nullptr)) {
        return false;
    }
    const tagDataDescribe head{size, type};
    std::memcpy(m_area + m_fill, &head, sizeof head);
    if (size > 0) {
        std::memcpy(m_area + m_fill + sizeof head, data, size);
    }
    m_fill = static_cast<std::uint16_t>(m_fill + sizeof head + size);
    return true;
}

const void* CRecvPacketHelper::GetData(tagDataDescribe& describe) {
    describe = {0, DESCRIPTOR_NONE};
    if (m_size - m_position < static_cast<int>(sizeof(tagDataDescribe))) {
        // Jumping to the end makes every later call end here too.
        m_position = m_size;
        return nullptr;
    }
    tagDataDescribe head;
    std::memcpy(&head, m_area + m_position, sizeof head);
    const int data_at = m_position + static_cast<int>(sizeof head);
    if (head.size > m_size - data_at) {
        m_position = m_size;
        return nullptr;
    }
    describe = head;
    m_position = static_cast<std::uint16_t>(data_at + head.size);
    // An empty descriptor also gives null, so a loop must look at the type, not the pointer, to
    // find the end.
    return head.size > 0 ? m_area + data_at : nullptr;
}

namespace wire {

bool add_text_descriptor(CSendPacketHelper& helper, std::string_view text, std::uint16_t type) {
    char buffer[kMaxTextDescriptor + 1];
    if (text.size() > kMaxTextDescriptor || text.find('\0') != std::string_view::npos) {
        return false;
    }
    // The NUL travels with the text, as every server's descriptors carry it.
    std::memcpy(buffer, text.data(), text.size());
    buffer[text.size()] = '\0';
    return helper.AddPacket(buffer, static_cast<std::uint16_t>(text.size() + 1), type);
}

std::optional<std::string> descriptor_text(const void* data, const tagDataDescribe& describe, std::uint16_t max_size) {
    if (data == nullptr || describe.size == 0 || describe.size > max_size) {
        return std::nullopt;
    }
    const auto* text = static_cast<const char*>(data);
    // The size bounds the scan, so data without a NUL is taken whole.
    return std::string(text, strnlen(text, describe.size));
}

} // namespace wire
