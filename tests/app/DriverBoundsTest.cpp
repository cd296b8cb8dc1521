// What one request may cost: a line beyond the line bound is refused without being read whole, and a
// request that runs past its time bound stops between frames, keeps what it ran, and says so.

#include "DriveProcess.h"
#include "DriverFixture.h"
#include "TempFolder.h"

#include "app/RequestLineReader.h"

#include <gmock/gmock.h>

#include <sstream>

namespace app_tests {
namespace {

using app::RequestLineReader;
using nlohmann::json;
using ::testing::HasSubstr;

// The bound is 8 bytes here, so the cases sit just below, on and just above it, and what follows a
// long line shows where reading picks up again.
TEST(RequestLineReader, KeepsLinesUpToTheBoundAndPassesOverLongerOnesToTheirEnd) {
    std::istringstream in("abc\n"
                          "12345678\n"    // exactly the bound
                          "12345678\r\n"  // the bound and a carriage return
                          "123456789\n"   // one byte over
                          "x\n"           // read again after a long line
                          "\n"            // an empty line is a line
                          "1234567890abc" // over the bound, at the end of input
    );
    // "12345678\r\n" has nine bytes before its newline and is still expected as a Line of eight
    // characters, so the carriage return neither counts against the bound nor reaches the caller.
    // "123456789" is nine bytes of text and is refused.
    RequestLineReader reader(in, 8);
    using R = RequestLineReader::Result;
    // A long line cut off by the end of input gives TooLong first, and End comes on the call after
    // it.
    const std::vector<std::pair<R, std::string>> expected = {
        {R::Line, "abc"}, {R::Line, "12345678"}, {R::Line, "12345678"}, {R::TooLong, ""},
        {R::Line, "x"},   {R::Line, ""},         {R::TooLong, ""},      {R::End, ""},
    };
    std::string line;
    // The same string goes into each call, so the empty text expected beside TooLong and End shows
    // that nothing of an earlier line is left in it.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(reader.next(line), expected[i].first) << "line " << i;
        EXPECT_EQ(line, expected[i].second) << "line " << i;
    }
}

TEST(DriverLineBound, ALineOverSixteenMebibytesIsRefusedAndTheDriverAnswersTheNext) {
    std::string input = "{\"cmd\": \"scene\", \"id\": 1, \"pad\": \"";
    // The padding alone is one byte over the limit, whatever the JSON around it adds.
    input.append(RequestLineReader::kDefaultLimit + 1, 'x');
    input += "\"}\n{\"cmd\": \"quit\", \"id\": 2}\n";
    std::istringstream in(std::move(input));
    std::ostringstream out;
    app::Driver driver(app::SessionOptions{});
    driver.run(in, out);
    // Answers are one to a line in the order of the requests, and the refused line gets one too,
    // so the second line belongs to the quit.
    std::istringstream answers(out.str());
    std::string first, second;
    std::getline(answers, first);
    std::getline(answers, second);
    const json refused = json::parse(first);
    EXPECT_EQ(refused["ok"], false);
    EXPECT_THAT(refused.value("error", ""), HasSubstr("longer than 16777216 bytes"));
    // Id 2 here shows that the tail of the long line was not taken for a request of its own.
    EXPECT_EQ(json::parse(second), json::parse(R"({"ok": true, "id": 2})"));
}

TEST(DriverTimeBound, AFramesRequestPastTheBoundStopsBetweenFramesAndKeepsThem) {
    TempFolder data;
    // One microsecond is meant to be used up by the first frame, so the outcome does not hang on
    // the speed of the machine.
    DriveProcess game({"drive", "--content-dir", fixtureContent().string(), "--request-time-limit", "0.000001"});
    EXPECT_EQ(game.send({{"cmd", "start"}, {"data_dir", data.path().string()}})["ok"], true);
    EXPECT_EQ(game.send({{"cmd", "load"}, {"scene", "Menu"}})["ok"], true);
    const json before = game.send({{"cmd", "scene"}});

    // Both requests stay within the argument bounds, so the time bound is what stops them: 1000000
    // is the largest n allowed, and 10000 s at the default 1/60 is 600000 frames, below the same
    // limit.
    for (const json& request : {json{{"cmd", "frames"}, {"n", 1000000}, {"id", "f"}},
                                json{{"cmd", "run"}, {"seconds", 10000}, {"id", "r"}}}) {
        const json stopped = game.send(request);
        EXPECT_EQ(stopped["ok"], false) << stopped.dump();
        EXPECT_EQ(stopped["id"], request["id"]);
        const std::string command = request["cmd"];
        EXPECT_THAT(stopped.value("error", ""), HasSubstr(command + " stopped after 1 of "));
        EXPECT_THAT(stopped.value("error", ""), HasSubstr("time bound of 1e-06 s"));
        EXPECT_THAT(stopped.value("error", ""), HasSubstr("those frames have run"));
        EXPECT_EQ(stopped["scene"], "Menu");
    }
    const json after = game.send({{"cmd", "scene"}});
    // Each of the two stopped requests ran one frame, and asking for the scene runs none, hence 2.
    EXPECT_EQ(after["frame"].get<long long>(), before["frame"].get<long long>() + 2) << "one frame of each ran";
    EXPECT_EQ(game.send({{"cmd", "frames"}, {"n", 1}})["ok"], true) << "a request within the bound still runs";
}

TEST(DriverTimeBound, TheLimitMustBeAPositiveNumber) {
    for (const char* bad : {"0", "-1", "soon"}) {
        DriveProcess run({"drive", "--request-time-limit", bad});
        // With the input closed, a process that accepted the limit has no request to wait for, so
        // wait() does not hang on it.
        run.closeInput();
        EXPECT_NE(run.wait(), 0) << bad;
        EXPECT_THAT(run.errorOutput(), HasSubstr("--request-time-limit")) << bad;
    }
}

} // namespace
} // namespace app_tests
