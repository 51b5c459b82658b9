/*
 * Writes nested records to JSON and reads them back through FieldCodec, then feeds it values of
 * the wrong kind. Each record lists its members once in describe(), and that one list drives both
 * directions, so key order in the output follows it. Problems end up in the context's error list
 * and in a false return value, not in an exception.
 */
#include "platform/content/fields.h"

#include <gtest/gtest.h>

#include "support/plain_field_context.h"

#include <string>
#include <vector>

namespace altar {
namespace {

// A record as the savers write it: keys follow declaration order.
struct SavedItem {
    std::string name;
    int amount = 0;
    bool stackable = true;
    std::vector<float> weights;

    // Taking the visitor as a template parameter lets one list of member pointers serve the writer
    // and the reader. Moving a line here changes the order of the saved keys.
    template <class F>
    static void describe(F& f) {
        f.field("name", &SavedItem::name);
        f.field("amount", &SavedItem::amount);
        f.field("stackable", &SavedItem::stackable);
        f.field("weights", &SavedItem::weights);
    }
};

struct SavedBag {
    std::vector<SavedItem> items;
    template <class F>
    static void describe(F& f) {
        f.field("items", &SavedBag::items);
    }
};

using PlainContext = testing::PlainFieldContext;

TEST(Fields, RecordsWriteKeysInDeclarationOrderAndReadBack) {
    PlainContext ctx;
    SavedBag bag;
    // 0.5 has an exact binary form, so it prints as 0.5 and the text comparison is stable.
    bag.items.push_back({"Apple", 3, true, {0.5f}});
    bag.items.push_back({"Sword", 1, false, {}});
    const FieldJson j = FieldCodec<SavedBag>::write(bag, ctx);
    EXPECT_EQ(j.dump(), R"({"items":[{"name":"Apple","amount":3,"stackable":true,"weights":[0.5]},)"
                        R"({"name":"Sword","amount":1,"stackable":false,"weights":[]}]})");

    SavedBag back;
    ASSERT_TRUE(FieldCodec<SavedBag>::read(j, back, ctx));
    ASSERT_EQ(back.items.size(), 2u);
    EXPECT_EQ(back.items[1].name, "Sword");
    EXPECT_FALSE(back.items[1].stackable);
    EXPECT_TRUE(ctx.errors.empty());
}

TEST(Fields, WrongKindsAreReportedNotThrown) {
    struct Case {
        const char* json;
        const char* error;
    };
    // 3000000000 is a whole number but lies above the largest 32-bit int, 2147483647, so it must
    // be reported as out of range and not wrapped.
    const Case cases[] = {
        {R"({"amount":"3"})", "expected a whole number"},
        {R"({"amount":3000000000})", "number out of range"},
        {R"({"stackable":1})", "expected true or false"},
        {R"({"name":5})", "expected a text"},
        {R"({"weights":{}})", "expected an array"},
    };
    for (const auto& c : cases) {
        // A new context for each case keeps the count of one error from including earlier cases.
        PlainContext ctx;
        SavedItem item;
        EXPECT_FALSE(FieldCodec<SavedItem>::read(FieldJson::parse(c.json), item, ctx)) << c.json;
        ASSERT_EQ(ctx.errors.size(), 1u) << c.json;
        EXPECT_EQ(ctx.errors[0], c.error) << c.json;
    }
}

}  // namespace
}  // namespace altar
