#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <locale>
#include <stdexcept>
#include <string>

#include "platform/NumberText.h"

namespace eq {
namespace {

TEST(NumberTextTest, ParseFloatTakesWholeClassicNumbers) {
    const struct {
        const char* text;
        float value;
    } cases[] = {{"0.25", 0.25f}, {"1", 1.0f},    {"-2.5", -2.5f}, {"+3", 3.0f},
                 {"0.1", 0.1f},   {"1e2", 100.f}, {"-0", 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto value = NumberText::ParseFloat(c.text);
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(*value, c.value);
    }
}

TEST(NumberTextTest, ParseFloatRejectsAnythingElse) {
    for (const char* text : {"", "0,25", "0.25x", " 0.25", "0.25 ", "inf", "-inf", "nan", "1e39",
                             "+", "+-1", "++1", "0x10", ".", "1.2.3"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(NumberText::ParseFloat(text).has_value());
    }
}

TEST(NumberTextTest, ParseIntIsDecimalWholeAndRangeChecked) {
    EXPECT_EQ(NumberText::ParseInt("0"), 0);
    EXPECT_EQ(NumberText::ParseInt("-7"), -7);
    EXPECT_EQ(NumberText::ParseInt("+7"), 7);
    EXPECT_EQ(NumberText::ParseInt("007"), 7);
    EXPECT_EQ(NumberText::ParseInt("2147483647"), INT_MAX);
    EXPECT_EQ(NumberText::ParseInt("-2147483648"), INT_MIN);
    for (const char* text :
         {"", "1.0", "2147483648", "-2147483649", " 1", "1 ", "0x1", "+-1", "1e2", "-"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(NumberText::ParseInt(text).has_value());
    }
}

TEST(NumberTextTest, FormatWritesFixedDecimals) {
    EXPECT_EQ(NumberText::Format(0.25f, 2), "0.25");
    EXPECT_EQ(NumberText::Format(0.1f, 3), "0.100");
    EXPECT_EQ(NumberText::Format(2.5f, 0), "2");  // round half to even, as printf does
    EXPECT_EQ(NumberText::Format(3.0f, -1), "3");
    EXPECT_EQ(NumberText::Format(-1.5f, 1), "-1.5");
    EXPECT_EQ(NumberText::Format(3.4e38f, 2).size(), 42u);
    EXPECT_EQ(NumberText::Format(-42), "-42");
    EXPECT_EQ(NumberText::Format(INT_MIN), "-2147483648");
}

// Puts back the process locale a test changed.
class LocaleTest : public ::testing::Test {
protected:
    void TearDown() override {
        std::locale::global(saved_);
        std::setlocale(LC_ALL, savedC_.c_str());
    }
    // Installs the first of the names the machine has; false when it has none of them.
    static bool TryGlobal(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            try {
                std::locale::global(std::locale(name));
                return true;
            } catch (const std::runtime_error&) {
            }
        }
        return false;
    }

private:
    std::locale saved_;
    std::string savedC_ = std::setlocale(LC_ALL, nullptr);
};

TEST_F(LocaleTest, CommaLocaleDoesNotChangeNumbers) {
    if (!TryGlobal({"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE.utf8", "fr_FR.utf8"}))
        GTEST_SKIP() << "no locale with a comma decimal point is installed";
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    EXPECT_EQ(NumberText::ParseFloat("0.25"), 0.25f);
    EXPECT_FALSE(NumberText::ParseFloat("0,25").has_value());
    EXPECT_EQ(NumberText::Format(0.25f, 2), "0.25");

    NumberText::UseClassicLocale();
    EXPECT_STREQ(std::localeconv()->decimal_point, ".");
    EXPECT_EQ(std::locale(), std::locale::classic());
}

TEST_F(LocaleTest, UseClassicLocaleResetsBothCAndCppLocales) {
    if (!TryGlobal({"C.UTF-8", "C.utf8"})) GTEST_SKIP() << "no named locale besides C";
    NumberText::UseClassicLocale();
    EXPECT_EQ(std::locale(), std::locale::classic());
    EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "C");
}

}  // namespace
}  // namespace eq
