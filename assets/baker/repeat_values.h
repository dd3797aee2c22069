#pragma once
// The two rewrites a <repeat> applies to attribute values: "%d" (or "%02d") becomes the copy's index, and a
// number of the form A+B*i is computed from it.
#include <optional>
#include <string>
#include <string_view>

namespace baker {

/// Replaces "%d" and "%0Nd" with `index` and "%%" with "%"; any other '%' stays as it is.
std::string substitute_index(std::string_view text, int index);

/// Evaluates a number such as "12", "-3.5", "100+64*i", "i*2-8" or "1080-90*i": a sum of terms, each a number,
/// `i`, or a number times `i`, without spaces. `index` is the value of `i`; without one, `i` is refused.
/// Returns nothing when the text is not such a number; `error` then says why.
std::optional<double> evaluate_number(std::string_view text, std::optional<int> index, std::string& error);

} // namespace baker
