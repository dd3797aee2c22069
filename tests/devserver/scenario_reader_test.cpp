/*
 * Pins how JSON text becomes a scenario or is refused. The tests hand text or a file path to the
 * reader and look at the result, which has a scenario on success and otherwise an error made of
 * the source name, the place in the document and the reason. Malformed inputs go through one table
 * of cases, built partly by two helpers that extend a minimal valid object. The other tests cover
 * unreadable input, a fully filled scenario, the room limit, the defaults and the default scenario
 * file.
 */
#include "devserver/data/scenario_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using devserver::read_scenario_text;

// Leaves the object open so that more keys can be added before the closing brace. The extra text
// must be empty or start with a comma: passing , "gold": -5 yields a valid account except for its
// gold.
std::string account(const std::string& extra) {
    return R"({"id": 1, "account": "a", "password": "p", "nickname": "阿岚")" + extra + "}";
}

// Works like account(): the extra text is empty or starts with a comma. Two calls with an empty
// extra give the same kind and id, which is what the repeated-room case needs.
std::string room(const std::string& extra) { return R"({"kind": 207, "id": 1, "name": "新手场")" + extra + "}"; }

// The message is the whole expected error, compared for equality, so a change of wording in the
// reader has to be repeated here.
struct RefusedCase {
    std::string text;
    std::string message;
};

// Each text should break just one rule, because the result carries a single error and a second
// mistake would make the expected message depend on the order of the checks.
TEST(ScenarioReader, RefusesAMalformedFileNamingTheKey) {
    // Must match the source name passed to read_scenario_text in the loop below, since the reader
    // puts that name in front of its errors.
    const std::string b = "test.json: ";
    // Indexes in the messages count from 0, so the second account is accounts[1]. Several inputs
    // sit just past a limit: the nickname has 16 Chinese characters of 2 bytes each in GBK, 32
    // bytes where 31 fit. The password has 34 characters against the same 31. A fraction such as
    // 1.5 gets the same message as a negative number. The two desc texts take 254 + 254 = 508
    // bytes once escaped, and the rest of the card carries them past 511.
    const RefusedCase cases[] = {
        {"{", b + "the document: not valid JSON at offset 1 (Missing a name for object member.)"},
        {"[]", b + "the document: must be a JSON object"},
        {R"({"colour": 1})", b + "colour: is not a known key"},
        {R"({"versions": {"bv": 101}})", b + "versions.bv: must be a string"},
        {R"({"versions": {"bv": "1.01"}})", b + "versions.bv: must be a string of digits such as \"101\""},
        {R"({"versions": {"bv": "101", "xv": "1"}})", b + "versions.xv: is not a known key"},
        {R"({"config_sql": ["DELETE FROM notice2", 3]})", b + "config_sql[1]: must be a string"},
        {R"({"accounts": {}})", b + "accounts: must be a JSON array"},
        {R"({"accounts": [)" + account(R"(, "gold": -5)") + "]}",
         b + "accounts[0].gold: must be an integer from 0 to 9223372036854775807"},
        {R"({"accounts": [)" + account(R"(, "gold": 1.5)") + "]}",
         b + "accounts[0].gold: must be an integer from 0 to 9223372036854775807"},
        {R"({"accounts": [{"id": 1, "password": "p", "nickname": "n"}]})", b + "accounts[0].account: is missing"},
        {R"({"accounts": [)" + account(R"(, "colour": "red")") + "]}", b + "accounts[0].colour: is not a known key"},
        {R"({"accounts": [)" + account("") + "," + account("") + "]}", b + "accounts[1].id: repeats the id 1"},
        {R"({"accounts": [)" + account(R"(, "friends": [7])") + "]}",
         b + "accounts[0].friends[0]: names no account of the scenario (7)"},
        {R"({"accounts": [)" + account(R"(, "friends": [1])") + "]}",
         b + "accounts[0].friends[0]: names the account itself"},
        {R"({"accounts": [)" + account(R"(, "phone": "12345")") + "]}",
         b + "accounts[0].phone: must be 11 digits starting with 1"},
        {R"({"accounts": [{"id": 1, "account": "a", "password": "0123456789012345678901234567890123", "nickname": "n"}]})",
         b + "accounts[0].password: must be 1 to 31 printable ASCII characters"},
        {R"({"accounts": [{"id": 1, "account": "a", "password": "p", "nickname": "😀"}]})",
         b + "accounts[0].nickname: holds a character that GBK cannot encode"},
        {R"({"accounts": [{"id": 1, "account": "a", "password": "p", "nickname": "一二三四五六七八九十一二三四五六"}]})",
         b + "accounts[0].nickname: is 32 bytes in GBK, at most 31 fit"},
        {R"({"rooms": [{"kind": 208, "id": 1, "name": "x"}]})",
         b + "rooms[0].kind: must be 207 (mahjong) or 103 (bull)"},
        {R"({"rooms": [{"kind": 207, "id": 1000, "name": "x"}]})", b + "rooms[0].id: must be an integer from 1 to 999"},
        {R"({"rooms": [)" + room("") + "," + room("") + "]}", b + "rooms[1].id: repeats the room 1 of game 207"},
        {R"({"rooms": [)" + room(R"(, "limits": {"min_gold": 5, "max_gold": 4})") + "]}",
         b + "rooms[0].limits.max_gold: is below its minimum"},
        {R"({"rooms": [)" + room(R"(, "limits": {"min_diamonds": 5})") + "]}",
         b + "rooms[0].limits.min_diamonds: is not a known key"},
        {R"({"rooms": [)" + room(R"(, "type": 6)") + "]}", b + "rooms[0].type: must be an integer from 1 to 5"},
        {R"({"rooms": [)" + room(R"(, "tables": 0)") + "]}", b + "rooms[0].tables: must be an integer from 1 to 255"},
        // 127 backslashes in each desc are 254 bytes each once the card escapes them: beyond its 511 bytes.
        {R"({"rooms": [)" +
             room(R"(, "desc": ")" + std::string(254, '\\') + R"(", "desc2": ")" + std::string(254, '\\') + R"(")") +
             "]}",
         b + "rooms[0].desc2: with desc does not fit the room card's 511 bytes"},
        {R"({"notices": [{"id": 1, "title": "t", "content": "c"}]})", b + "notices[0].date: is missing"},
        {R"({"links": {"share": "http://x", "blog": "http://y"}})", b + "links.blog: is not a known key"},
    };
    // Non-fatal checks let the loop go through the remaining cases after a failure; the streamed
    // text tells which case it was.
    for (const RefusedCase& c : cases) {
        const devserver::ScenarioOrError read = read_scenario_text(c.text, "test.json");
        EXPECT_FALSE(read.scenario.has_value()) << c.text;
        EXPECT_EQ(read.error, c.message) << c.text;
    }
}

TEST(ScenarioReader, RefusesTextThatIsNotUtf8) {
    // The byte 0xff cannot occur in UTF-8. It stands inside a JSON string, so the brackets and
    // quotes around it are well formed and only the encoding can be refused. The escape ends at
    // the following quote, which is no hex digit.
    const devserver::ScenarioOrError read = read_scenario_text("{\"notices\": [\"\xff\"]}", "test.json");
    EXPECT_FALSE(read.scenario.has_value());
    // Only the start of the message is compared, which leaves the parser's own reason and offset
    // open.
    EXPECT_NE(read.error.find("test.json: the document: not valid JSON"), std::string::npos) << read.error;
}

TEST(ScenarioReader, NamesAMissingFile) {
    // For a file, the path takes the place of the source name in the error.
    const devserver::ScenarioOrError read = devserver::read_scenario_file("/nonexistent/scenario.json");
    EXPECT_FALSE(read.scenario.has_value());
    EXPECT_EQ(read.error, "/nonexistent/scenario.json: cannot be read");
}

// Gives nearly all fields values that differ from their neighbours', so that two swapped fields
// would show up. The second account and the room leave some keys out to check the defaults beside
// the filled values.
TEST(ScenarioReader, FillsEveryField) {
    const devserver::ScenarioOrError read = read_scenario_text(R"({
        "versions": {"bv": "100", "mv": "99", "av": "102", "lv": "3"},
        "config_sql": ["DELETE FROM notice2"],
        "accounts": [
            {"id": 5, "account": "wang lan", "password": "secret", "nickname": "望岚", "gender": 1, "face_id": 4,
             "gold": 9000000000, "score": -3, "charm": 7, "diamonds": 12, "gift": 2, "ticket": 1, "experience": 40,
             "phone": "13800000005", "friends": [6]},
            {"id": 6, "account": "b", "password": "p", "nickname": "岚"}
        ],
        "rooms": [{"kind": 103, "id": 2, "name": "初级场", "type": 2, "online": 30, "desc": "底分 500", "desc2": "d2",
                   "limits": {"min_gold": 10000, "max_gold": 1000000, "max_charm": 5}}],
        "notices": [{"id": 3, "type": 1, "title": "标题", "content": "内容", "date": "2024-05-01"}],
        "links": {"share": "http://share.example/", "support": "http://help.example/"}
    })",
                                                               "test.json");
    // Fatal, because the lines below dereference the optional.
    ASSERT_TRUE(read.scenario.has_value()) << read.error;
    // Refers into read, which therefore has to stay alive and unchanged to the end of the test.
    const devserver::Scenario& s = *read.scenario;
    EXPECT_EQ(s.versions.bv, "100");
    EXPECT_EQ(s.versions.mv, "99");
    EXPECT_EQ(s.versions.av, "102");
    EXPECT_EQ(s.versions.lv, "3");
    EXPECT_EQ(s.config_sql, std::vector<std::string>{"DELETE FROM notice2"});
    // Fatal as well, since both accounts are indexed below.
    ASSERT_EQ(s.accounts.size(), 2u);
    const devserver::ScenarioAccount& a = s.accounts[0];
    EXPECT_EQ(a.id, 5);
    EXPECT_EQ(a.account, "wang lan");
    EXPECT_EQ(a.password, "secret");
    EXPECT_EQ(a.nickname, "望岚");
    EXPECT_EQ(a.gender, 1);
    EXPECT_EQ(a.face_id, 4);
    // Nine thousand million does not fit in 32 bits, so this fails if the value is narrowed
    // anywhere on the way.
    EXPECT_EQ(a.gold, 9000000000);
    // A score may be negative, unlike gold, which the reader refuses below 0.
    EXPECT_EQ(a.score, -3);
    EXPECT_EQ(a.charm, 7);
    EXPECT_EQ(a.diamonds, 12);
    EXPECT_EQ(a.gift, 2);
    EXPECT_EQ(a.ticket, 1);
    EXPECT_EQ(a.experience, 40);
    EXPECT_EQ(a.phone, "13800000005");
    // Account 6 comes after account 5 in the text, so friends can be checked against the known ids
    // only once all the accounts have been read.
    EXPECT_EQ(a.friends, std::vector<std::int32_t>{6});
    // The second account gives just the four keys it needs: its gold falls back to 0 and its phone
    // stays unset, not an empty string.
    EXPECT_EQ(s.accounts[1].gold, 0);
    EXPECT_FALSE(s.accounts[1].phone.has_value());
    ASSERT_EQ(s.rooms.size(), 1u);
    const devserver::ScenarioRoom& r = s.rooms[0];
    EXPECT_EQ(r.kind, 103);
    EXPECT_EQ(r.id, 2);
    EXPECT_EQ(r.name, "初级场");
    EXPECT_EQ(r.type, 2);
    EXPECT_EQ(r.online, 30);
    EXPECT_EQ(r.desc, "底分 500");
    EXPECT_EQ(r.desc2, "d2");
    // One flag stands for each limit that the text gives. Comparing the whole value also shows
    // that no flag is set for a limit left out.
    EXPECT_EQ(r.limits.flags(), devserver::kLimitMinGold | devserver::kLimitMaxGold | devserver::kLimitMaxCharm);
    EXPECT_EQ(r.limits.max_gold, 1000000);
    // The text has no "tables" key for this room, so this is the default.
    EXPECT_EQ(r.tables, 20);
    ASSERT_EQ(s.notices.size(), 1u);
    EXPECT_EQ(s.notices[0].title, "标题");
    EXPECT_EQ(s.notices[0].date, "2024-05-01");
    // Compared as a whole map, so an extra link would fail the test as much as a lost one.
    const std::map<std::string, std::string> links = {{"share", "http://share.example/"},
                                                      {"support", "http://help.example/"}};
    EXPECT_EQ(s.links, links);
}

TEST(ScenarioReader, HoldsNoMoreRoomsThanTheRoomListCarries) {
    // Numbers the rooms from 1 to count, so their ids are unique and within 1 to 999, and nothing
    // but the number of rooms can be refused. The comma goes before each room except the first.
    const auto rooms = [](int count) {
        std::string list;
        for (int id = 1; id <= count; ++id) {
            list += (id == 1 ? "" : ",") + std::string(R"({"kind": 207, "id": )") + std::to_string(id) +
                    R"(, "name": "r", "tables": 3})";
        }
        return R"({"rooms": [)" + list + "]}";
    };
    // With 33 rooms the last has index 32, and that is the one the error names; exactly 32 rooms
    // are accepted below.
    const devserver::ScenarioOrError refused = read_scenario_text(rooms(33), "test.json");
    EXPECT_EQ(refused.error, "test.json: rooms[32]: is one room too many: the room list holds 32");
    const devserver::ScenarioOrError read = read_scenario_text(rooms(32), "test.json");
    ASSERT_TRUE(read.scenario.has_value()) << read.error;
    EXPECT_EQ(read.scenario->rooms.size(), 32u);
    EXPECT_EQ(read.scenario->rooms[0].tables, 3);
}

TEST(ScenarioReader, AnEmptyScenarioKeepsTheDefaults) {
    // No top-level key is required, so an empty object is a valid scenario.
    const devserver::ScenarioOrError read = read_scenario_text("{}", "test.json");
    ASSERT_TRUE(read.scenario.has_value()) << read.error;
    EXPECT_EQ(read.scenario->versions.bv, "101");
    // Unlike bv, which falls back to "101", mv has no default and stays unset.
    EXPECT_FALSE(read.scenario->versions.mv.has_value());
    EXPECT_TRUE(read.scenario->accounts.empty());
}

TEST(ScenarioReader, TheDefaultScenarioServesBothGames) {
    // The macro has to be defined by the build as the path of the scenario file.
    const devserver::ScenarioOrError read = devserver::read_scenario_file(DEVSERVER_DEFAULT_SCENARIO);
    ASSERT_TRUE(read.scenario.has_value()) << read.error;
    const devserver::Scenario& s = *read.scenario;
    EXPECT_EQ(s.versions.bv, "101"); // not below the app's 101: no forced guest
    EXPECT_GE(s.accounts.size(), 3u);
    // The kinds are mahjong (207) and bull (103); each needs at least three rooms in the file.
    for (int kind : {207, 103}) {
        const auto rooms = std::count_if(
            s.rooms.begin(), s.rooms.end(), [kind](const devserver::ScenarioRoom& r) { return r.kind == kind; });
        EXPECT_GE(rooms, 3) << kind;
    }
}

} // namespace
