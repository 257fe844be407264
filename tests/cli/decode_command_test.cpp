#include "cli/commands.h"
#include "command_output.h"

#include "cli/script_file.h"

#include <gtest/gtest.h>

#include <sstream>

namespace ardix::cli {
namespace {

Output decode(const std::vector<std::string>& strings, bool explain = false)
{
    std::ostringstream out, err;
    const int status = decodeCommand(strings, explain, out, err);
    return {status, out.str(), err.str()};
}

// The script a decoded string comes with must write that string again.
std::string resultOf(const std::string& script)
{
    Typology typology;
    std::ostringstream printed;
    const auto refusal = runScript(script, typology, printed);
    EXPECT_FALSE(refusal) << refusal->line << ": " << refusal->reason << "\n" << script;
    return typology.description.resultE;
}

TEST(DecodeCommand, EachScriptFollowsItsStringAsACommentAndRunsAsItIs)
{
    const std::string frame = "DX+PF/CR+CIP/LFM+DUC/DY+OF/CR+CIP/LFM+DUC//////////";
    const std::string dated = "DX///DY///YBET:1990,2000/////////";
    const Output output = decode({frame, dated});
    EXPECT_EQ(output.status, kExitSuccess);
    EXPECT_EQ(output.err, "");

    const std::size_t second = output.out.find("\n# " + dated + "\n");
    ASSERT_NE(second, std::string::npos) << output.out;
    const std::string first = output.out.substr(0, second + 1);
    EXPECT_TRUE(first.starts_with("# " + frame + "\nclick Direction1RB2\n")) << first;
    EXPECT_TRUE(first.ends_with("\n\n")) << "a blank line parts the scripts";
    EXPECT_EQ(resultOf(first), frame);
    EXPECT_EQ(resultOf(output.out.substr(second + 1)), dated);
}

TEST(DecodeCommand, AStringThatDoesNotDecodeIsReportedAndTheOthersStillPrint)
{
    const Output output = decode({"DX/W+ZZZ//DY/W///////////", "DX/W//DY/W///////////", "DX///DY"});
    EXPECT_EQ(output.status, kExitInvalid);
    EXPECT_EQ(output.out, "# DX/W//DY/W///////////\nselect MaterialCB11 14\n");
    EXPECT_EQ(output.err,
              "ardix-cli: DX/W+ZZZ//DY/W///////////: segment 2 (material, direction X): unknown code \"+ZZZ\"\n"
              "ardix-cli: DX///DY: expected 16 segments joined by \"/\", found 4\n");
}

TEST(DecodeCommand, TypedValuesKeepTheirLetters)
{
    for (const std::string value : {"Zürich €", "1990年", "Łódź", "🏠"}) {
        const std::string taxonomy = "DX///DY///YEX:" + value + "/////////";
        const Output output = decode({taxonomy});
        ASSERT_EQ(output.status, kExitSuccess) << output.err;
        EXPECT_EQ(output.out, "# " + taxonomy + "\nselect DateCB1 1\ntype dateE1 \"" + value + "\"\n");
        EXPECT_EQ(resultOf(output.out), taxonomy);
    }
}

TEST(DecodeCommand, ExplainShowsATableOfSegmentsCaptionsLabelsAndCodes)
{
    const Output output = decode({"DX+PF/CR+CIP/LFM+DUC/DY+OF/CR+CIP/LFM+DUC/YEX:1985/HAPP:4///////FC/"}, true);
    ASSERT_EQ(output.status, kExitSuccess) << output.err;
    EXPECT_EQ(output.out,
              "# DX+PF/CR+CIP/LFM+DUC/DY+OF/CR+CIP/LFM+DUC/YEX:1985/HAPP:4///////FC/\n"
              "Options: omitCB checked, DirectionCB checked\n"
              "SEGMENT                        ATTRIBUTE                                CHOICE                          "
              "        CODE\n"
              "1 direction, direction X       Direction1RB2                            Parallel to street              "
              "        +PF\n"
              "2 material, direction X        Material type                            Concrete, reinforced            "
              "        CR\n"
              "2 material, direction X        Material technology                      Cast-in-place concrete          "
              "        +CIP\n"
              "3 lateral system, direction X  Type of lateral load-resisting system    Moment frame                    "
              "        LFM\n"
              "3 lateral system, direction X  System ductility                         Ductile                         "
              "        +DUC\n"
              "7 date                         Date of construction or retrofit (yyyy)  Exact date of construction or "
              "retrofit  YEX:\n"
              "7 date                         Date of construction or retrofit (yyyy)  typed \"1985\" into dateE1      "
              "          1985\n"
              "8 height                       Number of storeys above ground           Approximate number of storeys   "
              "        HAPP:\n"
              "8 height                       Number of storeys above ground           typed \"4\" into noStoreysE11   "
              "          4\n"
              "15 floor                       Floor system material                    Concrete                        "
              "        FC\n");
}

TEST(DecodeCommand, ExplainAlignsLettersOutsideAsciiAndNamesTheOptions)
{
    const Output output = decode({"DX+D99/MAT99/L99/DY+D99/MAT99/L99/YEX:été/H99/OC99/BP99/PLF99/IR99/EW99/"
                                  "RSH99+RMT99+R99+RWC99/F99+FWC99/FOS99"},
                                 true);
    ASSERT_EQ(output.status, kExitSuccess) << output.err;
    EXPECT_NE(output.out.find("Options: omitCB unchecked, DirectionCB checked\n"), std::string::npos) << output.out;
    EXPECT_TRUE(output.out.ends_with(
        "SEGMENT  ATTRIBUTE                                CHOICE                                  CODE\n"
        "7 date   Date of construction or retrofit (yyyy)  Exact date of construction or retrofit  YEX:\n"
        "7 date   Date of construction or retrofit (yyyy)  typed \"été\" into dateE1                 été\n"))
        << output.out;
}

} // namespace
} // namespace ardix::cli
