#include "baker/repeat_values.h"

#include <charconv>
#include <cstdio>

namespace baker {

std::string substitute_index(std::string_view text, int index) {
    std::string out;
    out.reserve(text.size() + 8);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%' || i + 1 >= text.size()) {
            out += text[i];
            continue;
        }
        if (text[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        // %d or %0Nd (N one or two digits)
        size_t j = i + 1;
        int width = 0;
        if (text[j] == '0') {
            ++j;
            while (j < text.size() && j < i + 4 && text[j] >= '0' && text[j] <= '9')
                width = width * 10 + (text[j++] - '0');
        }
        if (j < text.size() && text[j] == 'd' && (width > 0 || j == i + 1)) {
            char buffer[32];
            std::snprintf(buffer, sizeof buffer, "%0*d", width, index);
            out += buffer;
            i = j;
        } else {
            out += text[i];
        }
    }
    return out;
}

namespace {

bool parse_plain(std::string_view text, double& out) {
    if (text.empty()) return false;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    auto [end, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && end == last;
}

} // namespace

std::optional<double> evaluate_number(std::string_view text, std::optional<int> index, std::string& error) {
    double plain = 0;
    if (parse_plain(text, plain)) return plain;
    if (text.empty()) {
        error = "a number is missing";
        return std::nullopt;
    }
    // A sum of terms; a sign starts a new term unless it directly follows '*' or begins the text.
    double sum = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        double sign = 1;
        if (text[pos] == '+' || text[pos] == '-') {
            sign = text[pos] == '-' ? -1 : 1;
            ++pos;
        } else if (pos != 0) {
            break;
        }
        size_t end = pos;
        while (end < text.size() && (end == pos || (text[end] != '+' && text[end] != '-') || text[end - 1] == '*'))
            ++end;
        const std::string_view term = text.substr(pos, end - pos);
        double value = 0;
        const size_t star = term.find('*');
        if (star == std::string_view::npos) {
            if (term == "i") {
                if (!index) {
                    error = "'i' is only known inside a <repeat>";
                    return std::nullopt;
                }
                value = *index;
            } else if (!parse_plain(term, value)) {
                error = "'" + std::string(text) + "' is not a number nor of the form A+B*i";
                return std::nullopt;
            }
        } else {
            std::string_view left = term.substr(0, star), right = term.substr(star + 1);
            if (right == "i") std::swap(left, right);
            double factor = 0;
            if (left != "i" || !parse_plain(right, factor)) {
                error = "'" + std::string(text) + "' is not a number nor of the form A+B*i";
                return std::nullopt;
            }
            if (!index) {
                error = "'i' is only known inside a <repeat>";
                return std::nullopt;
            }
            value = factor * *index;
        }
        sum += sign * value;
        pos = end;
    }
    if (pos != text.size()) {
        error = "'" + std::string(text) + "' is not a number nor of the form A+B*i";
        return std::nullopt;
    }
    return sum;
}

} // namespace baker
