#pragma once

// Names of the cases of parameterised tests, as CTest lists them.

#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>

namespace Gorvane::Testing {

// A readable name for case INDEX of a table, made from TEXT: ASCII letters and digits kept, every
// run of anything else one "_", after the case's number, which keeps names of like texts apart.
// Case 3 of "12.03.2001" is "3_12_03_2001"; an empty text gives "3_".
inline std::string caseName(std::size_t index, std::string_view text)
{
    std::string name = std::to_string(index) + '_';
    bool gap = true;
    for (const char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x80 && std::isalnum(u)) {
            name += c;
            gap = false;
        } else if (!gap) {
            name += '_';
            gap = true;
        }
    }
    if (name.size() > 2 && name.back() == '_' && gap)
        name.pop_back();
    return name;
}

} // namespace Gorvane::Testing
