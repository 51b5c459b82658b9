/*
 * Runs the content checker over whole folders and compares its error lines word for word. check()
 * gives each run a new log and type registry and returns the reported count next to the captured
 * lines, so the tests can see that the two agree. The unbroken fixture must pass first; the table
 * of single breakages then relies on it, because one expected line means nothing if the base
 * content already has errors. The closing tests cover several problems at once, torn JSON and an
 * absent folder.
 */
#include "platform/content/content_check.h"

#include <gtest/gtest.h>

#include "platform/content/content_fixture.h"
#include "platform/log/log.h"

namespace altar::test {
namespace {

std::vector<std::string> errorLines(const Log& log) {
    std::vector<std::string> out;
    for (const auto& line : log.captured()) {
        // Keeps only errors, in the order they were logged. Lines of other levels would upset the
        // exact comparisons.
        if (line.level == LogLevel::Error) {
            out.push_back(line.text);
        }
    }
    return out;
}

// The count comes from the checker's return value and the lines from the log. They are kept apart
// so a problem counted but not logged, or the reverse, shows up.
struct Checked {
    int count;
    std::vector<std::string> lines;
};

Checked check(const std::filesystem::path& dir) {
    Log log;
    log.setConsole(false);
    // The test types must be registered before the check, or their names in the fixture content
    // would be reported as unknown component types.
    TypeRegistry types;
    registerTestTypes(types);
    const int count = checkContent(dir, types, log);
    // The lines are copied out because the log ends with this function.
    return {count, errorLines(log)};
}

std::string replaceDir(std::string text, const std::filesystem::path& dir) {
    using Pair = std::pair<std::string, std::string>;
    // The order matters: the value of {scene} itself contains {dir}, so {scene} has to be expanded
    // first. "{scene}: x" becomes "{dir}/scenes/Extra.json: x" and then the real path.
    for (const auto& [key, value] :
         {Pair{"{scene}", "{dir}/scenes/Extra.json"}, Pair{"{dir}", dir.generic_string()}}) {
        // Replaces repeated keys too, as in the build list case that names the folder twice. Each
        // search starts again from the front, so a value must not contain its own key or the loop
        // would not end.
        for (auto at = text.find(key); at != std::string::npos; at = text.find(key)) {
            text.replace(at, key.size(), value);
        }
    }
    return text;
}

TEST(ContentCheck, TheFixtureContentIsSound) {
    const Checked result = check(fixtureDir());
    EXPECT_EQ(result.count, 0);
    // The message is evaluated only when the expectation fails, which means there is at least one
    // line and front() is valid.
    EXPECT_TRUE(result.lines.empty()) << result.lines.front();
}

// A broken copy of the fixture content: each case breaks one file in one way and must give
// exactly one line naming the file, the object path and the field.
TEST(ContentCheck, EachProblemIsOneLineNamingFileObjectAndField) {
    // A scene file that is not in the fixture's build list. It is checked all the same, so the
    // cases need not touch build.json to have a scene examined.
    const std::string scene = "scenes/Extra.json";
    // Puts `components` on Canvas/Timer, next to a Logic object the references can use.
    auto timer = [](const std::string& components) {
        return R"({"objects": [{"name": "Canvas", "children": [{"name": "Timer", )"
               R"("components": )" +
               components + R"(}]}, {"name": "Logic", "components": [{"type": "Tally"}]}]})";
    };
    // Adds `component` to Logic, beside a Tally; Canvas/Timer has a Gauge.
    auto logic = [](const std::string& component) {
        return R"({"objects": [{"name": "Canvas", "children": [{"name": "Timer", )"
               R"("components": [{"type": "Gauge"}]}]},)"
               R"( {"name": "Logic", "components": [{"type": "Tally"}, )" +
               component + "]}]}";
    };
    auto linker = [&](const std::string& fields) {
        return logic(R"({"type": "Linker", "fields": )" + fields + "}");
    };
    // A clicker on Logic with one call; `rest` adds the action and argument.
    auto click = [&](const std::string& target, const std::string& component,
                     const std::string& rest) {
        return logic(R"({"type": "Clicker", "fields": {"onClick": [{"target": ")" + target +
                     R"(", "component": ")" + component + "\", " + rest + "}]}}");
    };
    struct Case {
        // Relative to the content folder. A new path adds a file to the fixture content and an
        // existing one, such as build.json, replaces it.
        std::string file;
        std::string text;
        std::string line;  // {dir} is the content folder, {scene} the scene file's name
    };
    // A case changes one file only, so its line can be traced to that text. Three bad entries in
    // `others` still give one line, since the problem is reported for the field and not per
    // element. An object without a name is shown by its index, as in Canvas/#0. Duplicate resource
    // paths are found across folders and file types: text/ItemSO/Apple.txt clashes with
    // assets/ItemSO/Apple.json.
    const std::vector<Case> cases = {
        {scene, timer(R"([{"type": "Imag"}])"),
         "{scene}: Canvas/Timer: Imag: unknown component type"},
        {scene, timer(R"([{"type": "Gauge", "fields": {"fillAmout": 1}}])"),
         "{scene}: Canvas/Timer: Gauge.fillAmout: unknown field"},
        {scene, timer(R"([{"type": "Gauge", "fields": {"fillAmount": "full"}}])"),
         "{scene}: Canvas/Timer: Gauge.fillAmount: expected a number"},
        {scene, timer(R"([{"type": "Gauge", "fields": {"tint": [1, 0, "red", 1]}}])"),
         "{scene}: Canvas/Timer: Gauge.tint: expected an array of 4 numbers"},
        {scene, timer(R"([{"type": "Gauge", "enabled": "yes"}])"),
         "{scene}: Canvas/Timer: Gauge.enabled: expected true or false"},
        {scene, linker(R"({"others": [1, 2, 3]})"),
         "{scene}: Logic: Linker.others: expected an object path"},
        {scene, linker(R"({"target": "Canvas/Nope"})"),
         "{scene}: Logic: Linker.target: no object at 'Canvas/Nope'"},
        {scene, linker(R"({"gauge": "Logic"})"),
         "{scene}: Logic: Linker.gauge: 'Logic' has no component of the wanted type"},
        {scene, linker(R"({"item": "ItemSO/Banana"})"),
         "{scene}: Logic: Linker.item: no asset at 'ItemSO/Banana'"},
        {scene, linker(R"({"item": "Icons/Star"})"),
         "{scene}: Logic: Linker.item: 'Icons/Star' is a Sprite, not a ItemObjectSO"},
        {scene, linker(R"({"popup": "ItemSO/Apple"})"),
         "{scene}: Logic: Linker.popup: 'ItemSO/Apple' is a ItemObjectSO, not a Template"},
        {scene, linker(R"({"item": "../ItemSO/Apple"})"),
         "{scene}: Logic: Linker.item: '../ItemSO/Apple' is not a resource path"},
        {scene, click("Logic", "Tally", R"("action": "Jump")"),
         "{scene}: Logic: Clicker.onClick: Tally has no action 'Jump'"},
        {scene, click("Logic", "Tally", R"("action": "Add", "argument": "three")"),
         "{scene}: Logic: Clicker.onClick: argument: expected a whole number"},
        {scene, click("Logic", "Tally", R"("action": "Reset", "argument": 1)"),
         "{scene}: Logic: Clicker.onClick: argument: takes no argument"},
        {scene, click("Canvas", "Tally", R"("action": "Reset")"),
         "{scene}: Logic: Clicker.onClick: 'Canvas' has no component of the wanted type"},
        {scene, click("Logic", "Tallie", R"("action": "Reset")"),
         "{scene}: Logic: Clicker.onClick: unknown component type 'Tallie'"},
        {scene, R"({"objects": [{"name": "Canvas", "transform": {"rotation": [0, 90]}}]})",
         "{scene}: Canvas: transform.rotation: expected 3 euler angles in degrees or a "
         "quaternion of 4 numbers"},
        {scene, R"({"objects": [{"name": "Canvas", "colour": "red"}]})",
         "{scene}: Canvas: colour: unknown key"},
        {scene, R"({"objects": [{"name": "Canvas", "children": [{"tag": "x"}]}]})",
         "{scene}: Canvas/#0: name: missing"},
        {scene, R"({"objects": {}})", "{scene}: objects: expected an array"},
        {"assets/ItemSO/Bad.json", R"({"type": "ItemObjectSO", "fields": {"itemCost": 1.5}})",
         "{dir}/assets/ItemSO/Bad.json: ItemObjectSO.itemCost: expected a whole number"},
        {"assets/ItemSO/Bad.json", R"({"type": "ItemObjectSO", "fields": {"colour": 1}})",
         "{dir}/assets/ItemSO/Bad.json: ItemObjectSO.colour: unknown field"},
        {"assets/ItemSO/Bad.json", R"({"type": "Fruit", "fields": {}})",
         "{dir}/assets/ItemSO/Bad.json: type: unknown asset type 'Fruit'"},
        {"assets/SO/Bad.json", R"({"type": "NodeSO", "fields": {"sceneRef": "Level9"}})",
         "{dir}/assets/SO/Bad.json: NodeSO.sceneRef: no scene 'Level9' in the build list"},
        {"templates/Popups/Bad.json",
         R"({"root": {"name": "Bad", "children": [{"name": "Body", )"
         R"("components": [{"type": "Nope"}]}]}})",
         "{dir}/templates/Popups/Bad.json: Bad/Body: Nope: unknown component type"},
        {"templates/Popups/Bad.json",
         R"({"root": {"name": "Bad", "components": [{"type": "Linker", )"
         R"("fields": {"target": "Canvas"}}]}})",
         "{dir}/templates/Popups/Bad.json: Bad: Linker.target: no object at 'Canvas'"},
        {"build.json", R"({"scenes": ["Menu", "Level1", "Ghost"]})",
         "{dir}/build.json: scenes[2]: no scene file {dir}/scenes/Ghost.json"},
        {"build.json", R"({"scenes": ["Menu", "Level1", "Menu"]})",
         "{dir}/build.json: scenes[2]: 'Menu' is listed twice"},
        {"text/ItemSO/Apple.txt", "an apple",
         "{dir}/text/ItemSO/Apple.txt: resource path 'ItemSO/Apple' is also defined by "
         "{dir}/assets/ItemSO/Apple.json"},
        {"sprites/Icons/Broken.png", "not a picture",
         "{dir}/sprites/Icons/Broken.png: not a PNG file"},
        {"assets/ItemSO/Notes.txt", "x",
         "{dir}/assets/ItemSO/Notes.txt: not a content file (expected .json)"},
    };
    for (const auto& c : cases) {
        // A new folder for each case, so one breakage does not carry over into the next.
        ScratchContent content;
        content.write(c.file, c.text);
        const Checked result = check(content.dir());
        const std::string expected = replaceDir(c.line, content.dir());
        EXPECT_EQ(result.count, 1) << expected;
        // Comparing the whole list, not searching in it, also fails on follow-up errors, such as a
        // second complaint caused by the first.
        EXPECT_EQ(result.lines, std::vector<std::string>{expected});
    }
}

TEST(ContentCheck, EveryProblemOfAFileIsReportedAndNotJsonSaysWhere) {
    ScratchContent content;
    // Two bad fields on one component and a bad reference on another object. The checker must go
    // on after a wrong value and still resolve references, giving three lines for this file.
    content.write("scenes/Extra.json", R"({"objects": [
        {"name": "A", "components": [{"type": "Gauge", "fields": {"count": "x", "label": 2}}]},
        {"name": "B", "components": [{"type": "Linker", "fields": {"target": "Nowhere"}}]}
    ]})");
    content.write("scenes/Torn.json", "{\"objects\": [\n  {\"name\": }");
    const Checked result = check(content.dir());
    const std::string extra = (content.dir() / "scenes/Extra.json").generic_string();
    const std::string torn = (content.dir() / "scenes/Torn.json").generic_string();
    // Fatal on purpose: the lines are indexed up to 3 below, which needs four of them.
    ASSERT_EQ(result.count, 4);
    EXPECT_EQ(result.lines[0], extra + ": A: Gauge.count: expected a whole number");
    EXPECT_EQ(result.lines[1], extra + ": A: Gauge.label: expected a text");
    EXPECT_EQ(result.lines[2], extra + ": B: Linker.target: no object at 'Nowhere'");
    const std::string tornStart = torn + ": not valid JSON: parse error at line 2, column 12";
    // rfind with position 0 tests for a prefix. The rest of the line is the JSON parser's own
    // wording and is left open.
    EXPECT_EQ(result.lines[3].rfind(tornStart, 0), 0u) << result.lines[3];
}

TEST(ContentCheck, AMissingFolderIsOneProblem) {
    // The name must stay absent from the fixture folder. The result is a single problem for the
    // folder as a whole, not one for each file expected in it.
    const Checked result = check(fixtureDir() / "nothing-here");
    EXPECT_EQ(result.count, 1);
    ASSERT_EQ(result.lines.size(), 1u);
    EXPECT_NE(result.lines[0].find("no content folder there"), std::string::npos);
}

}  // namespace
}  // namespace altar::test
