// The manifest file of `ardix-cli batch`: what may stand at its path, and
// what becomes of that when the run cannot write it.
#include "batch_fixture.h"

#include "replaced_system_calls.h"
#include "shell_commands.h"

#include <unistd.h>

namespace ardix::cli {
namespace {

using testing::BatchFixture;
using testing::readFile;

// Runs the batch command with its manifest path already taken, leading back to the inventory, or
// failing on write, and compares exit status, exact error text and what is left on disk. In the
// first two tests place() sets the scene anew for each case, withManifest() builds the request and
// the fixture's run() carries it out. The manifest lies outside the output folder, so a listing of
// that folder shows reports alone. temporaries() then searches both folders for half-finished
// files.
constexpr const char* kFresh = "DX///DY////////////";
// A written manifest must begin with this text. The failing write in the last test recognises the
// manifest by its first fields, "line,id,", so the two have to change together.
constexpr const char* kHeader = "line,id,status,files,reason,taxonomy,canonical,form,dropped_codes\n";

const std::string kInventory = std::string("taxonomy,title\n") + kFresh + ",A\n" + kFresh + ",B\n";

// What stands at the manifest's path before the run.
enum class Standing {
    File,
    LinkToFile, // a link to another file, which must never be written through
    DanglingLink,
};

struct StandingCase {
    const char* name;
    Standing standing;
};

constexpr std::array kStandings{StandingCase{"a file", Standing::File},
                                StandingCase{"a link to a file", Standing::LinkToFile},
                                StandingCase{"a dangling link", Standing::DanglingLink}};

class BatchManifest : public BatchFixture {
protected:
    std::string manifest() const { return (folder_ / "manifest.csv").string(); }
    // The place both kinds of link point to. Whether a link dangles depends on this file's
    // presence alone.
    std::filesystem::path linkTarget() const { return folder_ / "precious.txt"; }

    // The existing mode governs the manifest as well as the reports, so one setting drives each
    // case.
    BatchRequest withManifest(const std::string& path, ExistingReports existing) const
    {
        BatchRequest batch = request(kInventory);
        batch.manifest = path;
        batch.existing = existing;
        return batch;
    }

    // Can be called repeatedly in one folder, because it first clears what the previous case left.
    // Without that, create_symlink would throw on an occupied path, and a dangling link placed
    // after a link to a file would still find its target.
    void place(Standing standing) const
    {
        // Removes the link and not what it points to, so the target needs its own call. A path
        // with nothing there is no error.
        std::filesystem::remove(manifest());
        std::filesystem::remove(linkTarget());
        if (standing == Standing::File)
            folder_.write("manifest.csv", "older\n");
        if (standing == Standing::LinkToFile)
            folder_.write("precious.txt", "precious\n");
        // Both link cases make the same link; the step above has already decided whether its
        // target exists.
        if (standing != Standing::File)
            std::filesystem::create_symlink(linkTarget(), manifest());
    }

    // The temporary files left in the test's folder or the output folder.
    std::set<std::string> temporaries() const
    {
        // Names are kept without their folder, which is enough for a set that is expected to be
        // empty.
        std::set<std::string> left;
        for (const std::filesystem::path& folder : {folder_.path(), outputFolder()})
            for (const std::string& name : filesIn(folder))
                if (name.starts_with(".ardix-"))
                    left.insert(name);
        return left;
    }
};

TEST_F(BatchManifest, WhatStandsAtItsPathIsKeptWithoutForce)
{
    struct ModeCase {
        ExistingReports existing;
        std::string wayOut;
    };
    // The second member is both the label in the trace and the end of the expected message, so
    // each mode is checked for its own advice.
    const std::array modes{ModeCase{ExistingReports::Refuse, "--force replaces it"},
                           ModeCase{ExistingReports::Skip, "a resumed run names another"}};
    for (const StandingCase& standing : kStandings) {
        for (const ModeCase& mode : modes) {
            SCOPED_TRACE(std::string(standing.name) + ", " + mode.wayOut);
            // Placed again for each mode, so a manifest damaged under one mode cannot spoil the
            // result of the next.
            place(standing.standing);
            const Output output = run(withManifest(manifest(), mode.existing));
            EXPECT_EQ(output.status, kExitRefused);
            EXPECT_EQ(output.err, "ardix-cli: " + manifest() + ": the manifest exists; " + mode.wayOut + "\n");
            EXPECT_EQ(filesIn(outputFolder()), std::set<std::string>{}) << "refused before any row";
            if (standing.standing == Standing::File)
                EXPECT_EQ(readFile(manifest()), "older\n");
            else
                EXPECT_EQ(std::filesystem::read_symlink(manifest()), linkTarget());
            // In the two cases without a target the text must be empty: a write through the
            // dangling link would have created the file and would show here.
            EXPECT_EQ(readFile(linkTarget()), standing.standing == Standing::LinkToFile ? "precious\n" : "");
            EXPECT_EQ(temporaries(), std::set<std::string>{});
        }
    }
}

TEST_F(BatchManifest, ForceReplacesAFileOrALinkItselfNeverWhereTheLinkLeads)
{
    for (const StandingCase& standing : kStandings) {
        SCOPED_TRACE(standing.name);
        place(standing.standing);
        const Output output = run(withManifest(manifest(), ExistingReports::Replace));
        EXPECT_EQ(output.status, kExitSuccess) << output.err;
        // symlink_status looks at the path itself. Plain status would follow a surviving link to a
        // regular file and let it pass.
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(manifest())));
        const std::string written = readFile(manifest());
        EXPECT_TRUE(written.starts_with(kHeader)) << written;
        // The leading newline ties the match to the start of a line: row 3, empty id, written, its
        // file, empty reason.
        EXPECT_NE(written.find("\n3,,written,B_report.pdf,,"), std::string::npos) << written;
        // Tells an absent target from an empty one, since both read as "" in the next check.
        EXPECT_EQ(std::filesystem::exists(linkTarget()), standing.standing == Standing::LinkToFile);
        EXPECT_EQ(readFile(linkTarget()), standing.standing == Standing::LinkToFile ? "precious\n" : "");
        EXPECT_EQ(temporaries(), std::set<std::string>{});
    }
}

TEST_F(BatchManifest, IsNeverTheInventoryWhateverLeadsToIt)
{
    struct SameFile {
        const char* name;
        std::string inventory;
        std::string manifest;
    };
    folder_.write("inventory.csv", kInventory);
    // The folder has to exist for "sub/.." to resolve on disk; the path then differs in text from
    // the inventory's but reaches the same file.
    std::filesystem::create_directory(folder_ / "sub");
    std::filesystem::create_symlink(inventory(), folder_ / "link.csv");
    // A hard link has a path of its own and no link to resolve, so comparing resolved paths would
    // miss it; only the identity of the file gives it away.
    std::filesystem::create_hard_link(inventory(), folder_ / "hard.csv");
    const std::string link = (folder_ / "link.csv").string();
    const std::vector<SameFile> cases{
        {"the same path", inventory(), inventory()},
        {"another path", inventory(), (folder_ / "sub" / ".." / "inventory.csv").string()},
        {"a link as the manifest", inventory(), link},
        {"a link as the inventory", link, inventory()},
        {"another name of the file", inventory(), (folder_ / "hard.csv").string()},
    };
    for (const SameFile& same : cases) {
        // The manifest path exists in each case, so under Refuse the expected text also shows that
        // this refusal comes before the one for an existing manifest. Under Replace it shows that
        // force does not lift it.
        for (const ExistingReports existing : {ExistingReports::Refuse, ExistingReports::Replace}) {
            SCOPED_TRACE(std::string(same.name) + (existing == ExistingReports::Replace ? ", --force" : ""));
            BatchRequest batch = withManifest(same.manifest, existing);
            batch.inventory = same.inventory;
            const Output output = run(batch);
            EXPECT_EQ(output.status, kExitRefused);
            EXPECT_EQ(output.err,
                      "ardix-cli: " + same.manifest +
                          ": the manifest would replace the inventory; name another file\n");
            EXPECT_EQ(readFile(inventory()), kInventory);
            // The link must survive as a link, even in the cases where it is not the path under
            // test.
            EXPECT_EQ(std::filesystem::read_symlink(link), inventory());
            EXPECT_EQ(filesIn(outputFolder()), std::set<std::string>{});
            EXPECT_EQ(temporaries(), std::set<std::string>{});
        }
    }

    // The inventory arrives by redirection as "-", so the command gets no path to compare with the
    // manifest's. Standard error is dropped here, which leaves the exit status and the untouched
    // inventory as evidence.
    const std::string fromStandardInput = "cd " + testing::quoted(folder_.path()) +
        " && '" ARDIX_CLI_PATH "' batch --force --manifest inventory.csv - out <inventory.csv 2>/dev/null";
    EXPECT_EQ(testing::exitStatus(fromStandardInput), kExitRefused);
    EXPECT_EQ(readFile(inventory()), kInventory);
}

// A manifest is written whole beside its path before it replaces anything.
TEST_F(BatchManifest, AnOlderOneStaysWholeWhenTheNewOneCannotBeWritten)
{
    folder_.write("manifest.csv", "older\n");
    const testing::ReplacedSystemCalls calls;
    // Fails just those writes whose buffer starts with the manifest's header and passes the rest
    // to the real call, so the reports still reach the disk. ENOSPC is what becomes "No space left
    // on device" in the expected message.
    calls->write = [](int fd, const void* bytes, std::size_t size) -> ssize_t {
        if (std::string_view(static_cast<const char*>(bytes), size).starts_with("line,id,"))
            return testing::failedCall(ENOSPC);
        return ::write(fd, bytes, size);
    };
    const Output output = run(withManifest(manifest(), ExistingReports::Replace));
    // The status is the one for a run that cannot start, although both reports are written, as the
    // listing below shows.
    EXPECT_EQ(output.status, kBatchCannotStart);
    EXPECT_EQ(output.err, "ardix-cli: Cannot create file \"" + manifest() + "\". No space left on device\n");
    EXPECT_EQ(readFile(manifest()), "older\n");
    EXPECT_EQ(filesIn(outputFolder()), (std::set<std::string>{"A_report.pdf", "B_report.pdf"})) << "the rows go on";
    EXPECT_EQ(temporaries(), std::set<std::string>{});
}

} // namespace
} // namespace ardix::cli
