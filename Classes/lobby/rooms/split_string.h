#pragma once
// Splits a text at a separator into its pieces, keeping empty ones: "a..b." gives "a", "", "b", "".
#include <string>
#include <vector>

class CSplitString {
public:
    /// Replaces the pieces. An empty text gives one empty piece; an empty separator leaves the text whole.
    void Split(const char* text, const char* separator);
    const std::vector<std::string>& GetList() const { return m_list; }
    const std::string& GetText() const { return m_text; }

private:
    std::vector<std::string> m_list;
    std::string m_text;
};
