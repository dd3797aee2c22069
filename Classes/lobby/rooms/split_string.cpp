#include "lobby/rooms/split_string.h"

void CSplitString::Split(const char* text, const char* separator) {
    m_text = text ? text : "";
    m_list.clear();
    const std::string sep = separator ? separator : "";
    if (sep.empty()) {
        m_list.push_back(m_text);
        return;
    }
    std::string rest = m_text;
    for (size_t at = rest.find(sep); at != std::string::npos; at = rest.find(sep)) {
        m_list.push_back(rest.substr(0, at));
        rest.erase(0, at + sep.size());
    }
    m_list.push_back(rest);
}
