/*
 * Checks the shared element table and the symbol lookup over it. The fixture fills the table
 * before every test; the tests then read it back through FindElement, which leads from a symbol to
 * an entry number, and ElementTable::Entry, which leads from a number to the symbol and molar
 * mass. Entry numbers start at 1 and are not atomic numbers: copper, atomic number 29, is entry
 * 25.
 */
#include "chemistry/element_table.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <vector>

namespace chemistry {
namespace {

class ElementTableTest : public ::testing::Test {
protected:
    void SetUp() override { FillElementTable(); }
};

TEST_F(ElementTableTest, SymbolsAreFoundByExactBytes) {
    struct Case {
        const char* symbol;
        int entry;
        double mass;
    };
    const Case cases[] = {
        {"Cu", 25, 63.5},   {"H", 41, 1.0},  {"O", 61, 16.0},   {"At", 8, 210.0},   {"Po", 67, 210.0},
        {"Kr", 45, 83.3},   {"Ar", 6, 40.0}, {"Sb", 4, 121.8},  {"Lr", 101, 262.0}, {"Sn", 102, 118.7},
        {"No", 103, 259.0}, {"", 104, 0.0},  {"Zr", 100, 91.2}, {"Ac", 1, 227.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.symbol);
        // Fatal, so that a mass is compared only for an entry the lookup agrees on.
        ASSERT_EQ(FindElement(c.symbol), c.entry);
        EXPECT_EQ(ElementTable::Entry(c.entry).molarMass, c.mass);
    }
}

TEST_F(ElementTableTest, CaseBlanksAndUnknownSymbolsFindNothing) {
    for (const char* text : {"cu", "CU", " Cu", "Cu ", "Rf", "Db", "Xx", "H2", "12", "\t"}) {
        EXPECT_FALSE(FindElement(text).has_value()) << text;
    }
}

TEST_F(ElementTableTest, HoldsTheSymbolsOfElementsOneTo103OnceEach) {
    std::set<std::string> symbols;
    for (int number = 1; number <= 103; ++number) {
        const std::string& symbol = ElementTable::Entry(number).symbol;
        // Fatal, because symbol[0] is read below.
        ASSERT_FALSE(symbol.empty()) << number;
        ASSERT_LE(symbol.size(), 2u);
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(symbol[0])));
        symbols.insert(symbol);
    }
    EXPECT_EQ(symbols.size(), 103u);
    EXPECT_THROW(ElementTable::Entry(0), std::out_of_range);
    EXPECT_THROW(ElementTable::Entry(105), std::out_of_range);
}

TEST_F(ElementTableTest, SecondFillLeavesTheTableAsItWas) {
    // Copies, not references, so that the second fill cannot change what it is compared with.
    std::vector<ElementEntry> before;
    for (int number = 1; number <= ElementTable::kEntryCount; ++number) {
        before.push_back(ElementTable::Entry(number));
    }
    FillElementTable();
    for (int number = 1; number <= ElementTable::kEntryCount; ++number) {
        EXPECT_EQ(ElementTable::Entry(number).symbol, before[number - 1].symbol);
        EXPECT_EQ(ElementTable::Entry(number).molarMass, before[number - 1].molarMass);
    }
}

}  // namespace
}  // namespace chemistry
