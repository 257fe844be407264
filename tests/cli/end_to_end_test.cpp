// Runs the built ardix-cli as a user would, through the shell.
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <fstream>
#include <sstream>

namespace ardix::cli {
namespace {

struct Output {
    int status = -1;
    std::string out;
    std::string err;
};

class EndToEnd : public ::testing::Test {
protected:
    // Runs ardix-cli with `arguments` inside the test folder, so scripts go by their plain names.
    Output cli(const std::string& arguments, const std::string& stdinText = {})
    {
        folder_.write("stdin", stdinText);
        const std::string command = "cd '" + folder_.path().string() + "' && '" ARDIX_CLI_PATH "' " + arguments +
                                    " <stdin >stdout 2>stderr";
        const int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read("stdout"), read("stderr")};
    }

    std::string read(const std::string& name) const
    {
        std::ifstream file(folder_.path() / name, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    testing::TempFolder folder_;
};

TEST_F(EndToEnd, RunsScriptsFromFilesAndStandardInput)
{
    folder_.write("frame.txt", "click Direction1RB2\r\n"
                               "select MaterialCB11 \"Concrete, reinforced\"\r\n"
                               "select MaterialCB21 \"Cast-in-place concrete\"\r\n"
                               "select SystemCB11 \"Moment frame\"\r\n"
                               "select SystemCB21 \"Ductile\"\r\n");
    const Output output = cli("run frame.txt -", "click omitCB\nclick omitCB\n");
    EXPECT_EQ(output.status, 0);
    EXPECT_EQ(output.err, "");
    EXPECT_EQ(output.out, "DX+PF/CR+CIP/LFM+DUC/DY+OF/CR+CIP/LFM+DUC//////////\nDX///DY////////////\n");
}

TEST_F(EndToEnd, RefusalsGoToStandardErrorWithStatusTwo)
{
    folder_.write("s.txt", "print\n# a comment\nselect MaterialCB12 1\n");
    folder_.write("t.txt", "select MaterialCB11 \"Wood\"\n");
    const Output output = cli("run s.txt nowhere.txt t.txt");
    EXPECT_EQ(output.status, 2);
    EXPECT_EQ(output.out, "\nDX/W//DY/W///////////\n");
    EXPECT_EQ(output.err, "s.txt:3: MaterialCB12 follows direction X while DirectionCB is checked\n"
                          "nowhere.txt: cannot read: No such file or directory\n");
}

TEST_F(EndToEnd, JsonStateOfAFreshProgram)
{
    const Output output = cli("run --json -");
    EXPECT_EQ(output.status, 0);
    EXPECT_TRUE(output.out.starts_with(R"({"result": "", "lists": {"MaterialCB11": {"index": 0, )")) << output.out;
    EXPECT_TRUE(output.out.ends_with(R"("direction": "unspecified", "photo": null})"
                                     "\n"))
        << output.out;
}

TEST_F(EndToEnd, ListsControlsAndItems)
{
    const Output controls = cli("list");
    EXPECT_EQ(controls.status, 0);
    EXPECT_TRUE(controls.out.starts_with("MaterialCB11\tStructural System / Direction X\tMaterial type:\n"));

    const Output items = cli("list MaterialCB11");
    EXPECT_EQ(items.status, 0);
    EXPECT_TRUE(items.out.starts_with("0\tUnknown Material\tMAT99\n1\tConcrete, unknown reinforcement\tC99\n"));

    const Output unknown = cli("list Nothing");
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(unknown.out, "");
    EXPECT_NE(unknown.err, "");
}

TEST_F(EndToEnd, UsageErrorsAndHelp)
{
    EXPECT_EQ(cli("run --help").status, 0);
    EXPECT_NE(cli("run --help").out.find("select LIST ITEM"), std::string::npos);
    EXPECT_EQ(cli("list --help").status, 0);
    EXPECT_EQ(cli("run").status, 2);
    EXPECT_EQ(cli("").status, 2);
}

} // namespace
} // namespace ardix::cli
