/*
 * Checks that numbers turn into text and back in one fixed form, whatever locale the machine uses.
 * Parsing accepts a text only as a whole and reports a refusal as an empty optional. The locale
 * tests change a setting shared by the whole process, so their fixture saves it before each test
 * and restores it afterwards. The last test compares two implementations with each other, first on
 * chosen texts and then on thousands of generated floats.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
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
        // Compared exactly: parsing must give the same float as the compiler does for the literal.
        // "-0" passes against 0.0f because the two zeros compare equal.
        EXPECT_EQ(*value, c.value);
    }
}

TEST(NumberTextTest, ParseFloatRejectsAnythingElse) {
    // Several of these, such as " 0.25", "inf" and "0x10", would be accepted by strtof. "1e39" is
    // well formed but above the largest float, about 3.4e38, and is refused, not turned into
    // infinity.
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
    // Leading zeros do not switch to octal.
    EXPECT_EQ(NumberText::ParseInt("007"), 7);
    EXPECT_EQ(NumberText::ParseInt("2147483647"), INT_MAX);
    EXPECT_EQ(NumberText::ParseInt("-2147483648"), INT_MIN);
    // 2147483648 and -2147483649 are each one step outside the int range, next to the two limits
    // accepted above.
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
    // A negative number of decimals counts as none.
    EXPECT_EQ(NumberText::Format(3.0f, -1), "3");
    EXPECT_EQ(NumberText::Format(-1.5f, 1), "-1.5");
    // 39 digits before the point, the point and 2 decimals make 42 characters, so a short fixed
    // buffer would not do.
    EXPECT_EQ(NumberText::Format(3.4e38f, 2).size(), 42u);
    EXPECT_EQ(NumberText::Format(-42), "-42");
    EXPECT_EQ(NumberText::Format(INT_MIN), "-2147483648");
}

// Puts back the process locale a test changed.
class LocaleTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Setting a named C++ locale also sets the C one, so the C locale is restored second and
        // has the last word.
        std::locale::global(saved_);
        std::setlocale(LC_ALL, savedC_.c_str());
    }
    // Installs the first of the names the machine has; false when it has none of them.
    static bool TryGlobal(std::initializer_list<const char*> names) {
        // The locale constructor throws for a name the machine does not know; the exception only
        // moves the loop on to the next name.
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
    // A default-constructed locale is a copy of the global one, taken here before the test body
    // can change it.
    std::locale saved_;
    // With a null argument setlocale only asks. The answer is copied into a string because later
    // calls may overwrite it.
    std::string savedC_ = std::setlocale(LC_ALL, nullptr);
};

TEST_F(LocaleTest, CommaLocaleDoesNotChangeNumbers) {
    if (!TryGlobal({"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE.utf8", "fr_FR.utf8"}) ||
        std::string(std::localeconv()->decimal_point) != ",")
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

namespace eq {
namespace {

// The forms the browser build uses where its library lacks floating-point to_chars/from_chars
// must read and write exactly what the standard ones do.
TEST(NumberTextTest, ThePortableFormsAgreeWithTheStandardOnes) {
    for (const char* text :
         {"0.25", "1", "-2.5", "+3", "0.1", "1e2", "-0", "5.", ".5", "-.5", "1E+5", "2e-3",
          "3.4028234e38", "1e39", "1e-50", "1.17549435e-38", "", "0,25", "0.25x", " 0.25",
          "0.25 ", "inf", "-inf", "nan", "+", "+-1", "++1", "0x10", ".", "1.2.3", "1e", "1e+",
          "-", "e5", "--1", "0.000000000000000000000000000000000000000000001"}) {
        SCOPED_TRACE(text);
        // Compares optionals, so the two agree either by both refusing the text or by giving equal
        // values.
        EXPECT_EQ(NumberText::Portable::ParseFloat(text), NumberText::ParseFloat(text));
    }
    // A fixed start makes the sequence the same on every run, so a failure can be repeated. The
    // unsigned arithmetic wraps at 32 bits.
    std::uint32_t bits = 12345;
    for (int i = 0; i < 20000; ++i) {
        bits = bits * 1664525u + 1013904223u;
        float value = 0;
        // Keeps the sign and fraction bits and puts in an exponent field from 60 to 187, which
        // means powers of two from -67 to 60. The field never reaches 0 or 255, so no zero,
        // subnormal, infinity or NaN is produced.
        const std::uint32_t finite = (bits & 0x807FFFFFu) | ((bits >> 8 & 0x7F) + 0x3C) << 23;
        std::memcpy(&value, &finite, sizeof value);
        SCOPED_TRACE(value);
        for (int decimals : {0, 2, 5})
            ASSERT_EQ(NumberText::Portable::Format(value, decimals),
                      NumberText::Format(value, decimals));
        ASSERT_EQ(NumberText::Portable::FormatGeneral(value), NumberText::FormatGeneral(value));
        const std::string text = NumberText::FormatGeneral(value);
        // The general form is fed back to both parsers, which also tries them on texts longer and
        // less regular than the list above.
        ASSERT_EQ(NumberText::Portable::ParseFloat(text), NumberText::ParseFloat(text));
    }
}

}  // namespace
}  // namespace eq
