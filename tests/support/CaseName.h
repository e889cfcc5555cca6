#pragma once
// Readable names for parameterised cases. CaseName turns a case's printed form
// ("max 100 hit 50 to 200", "speed 1.5 accel 3", "-5 x 0.5") into a test name
// ("Max100Hit50To200", "Speed1_5Accel3", "Minus5X0_5"): words joined in
// CamelCase, a decimal point as "_", a minus sign as "Minus".
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace testing_support {

inline std::string CaseName(std::string_view text) {
    std::string name;
    bool wordStart = true;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const bool digitNext = i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1]));
        if (std::isalnum(c)) {
            name += wordStart ? static_cast<char>(std::toupper(c)) : static_cast<char>(c);
            wordStart = false;
        } else if (c == '.' && digitNext && !name.empty() && std::isdigit(static_cast<unsigned char>(name.back()))) {
            name += '_';
        } else if (c == '-' && digitNext) {
            name += "Minus";
            wordStart = false;
        } else {
            wordStart = true;
        }
    }
    return name;
}

// A name generator for INSTANTIATE_TEST_SUITE_P: the case's PrintTo, through CaseName.
struct NameFromPrintTo {
    template <class P> std::string operator()(const testing::TestParamInfo<P>& info) const {
        return CaseName(testing::PrintToString(info.param));
    }
};

}  // namespace testing_support
