// Operation arguments as written in a document.
#include "engine/core/binding.hpp"

#include <cmath>

namespace ka {

// Converts an operation's argument, which is nothing, a number or text, to the type the caller
// asks for; a missing argument gives 0 or an empty string.
int OpArg::as_int() const {
    // Numbers round to nearest but text is cut at the point: 2.7 gives 3, "2.7" gives 2.
    if (auto* d = std::get_if<double>(&value)) return static_cast<int>(std::lround(*d));
    if (auto* s = std::get_if<std::string>(&value)) return std::atoi(s->c_str());
    return 0;
}
float OpArg::as_float() const {
    if (auto* d = std::get_if<double>(&value)) return static_cast<float>(*d);
    if (auto* s = std::get_if<std::string>(&value)) return std::strtof(s->c_str(), nullptr);
    return 0;
}
std::string OpArg::as_string() const {
    if (auto* s = std::get_if<std::string>(&value)) return *s;
    if (auto* d = std::get_if<double>(&value)) {
        // Whole numbers print without decimals: 3.0 gives "3", while 2.5 gives "2.500000".
        if (*d == std::floor(*d)) return std::to_string(static_cast<long long>(*d));
        return std::to_string(*d);
    }
    return {};
}

}  // namespace ka
