// Symbolic links that another user may have planted for the output: the
// rule itself, and --output through real links in a sticky folder anyone
// may write to, which only root can give to another user.
#include "ProtectedLinks.h"
#include "BatchCommand.h"
#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Plain numbers handed to the rule, so the RuleCase rows need neither real accounts nor root.
constexpr uid_t kUser = 1000;
constexpr uid_t kOther = 1001;
// The ordinary user "nobody", whom a test running as root gives its links.
constexpr uid_t kNobody = 65534;

struct RuleCase
{
    const char *name;
    // Initialised in the order link's owner, folder's owner, folder's mode.
    batch::LinkPlace place;
    bool followed;
};

void PrintTo(const RuleCase &c, std::ostream *os)
{
    *os << c.name;
}

class LinkRule : public testing::TestWithParam<RuleCase>
{
};

// The acting user is a parameter of MayFollow, so the outcome does not depend on who runs the
// test.
TEST_P(LinkRule, FollowsOnlyLinksNoOtherUserCouldPlant)
{
    EXPECT_EQ(batch::MayFollow(GetParam().place, kUser), GetParam().followed);
}

// A link is refused only when the folder is both sticky and writable by others, and the link
// belongs neither to the user nor to the folder's owner. Mode 01703 gives others write and search
// (3), so it counts as shared even though the group has nothing; 01775 gives them read and search
// (5), so the link is followed. Owning the folder does not make another's link acceptable, as the
// first row shows.
INSTANTIATE_TEST_SUITE_P(
        Places, LinkRule,
        testing::Values(RuleCase {"AnothersLinkInASharedStickyFolder",
                                  {kOther, kUser, S_IFDIR | 01777},
                                  false},
                        RuleCase {"AnothersLinkInRootsTmp", {kOther, 0, S_IFDIR | 01777}, false},
                        RuleCase {"AnothersLinkInAStickyFolderOnlyOthersMayWrite",
                                  {kOther, 0, S_IFDIR | 01703},
                                  false},
                        RuleCase {
                                "OwnLinkInASharedStickyFolder", {kUser, 0, S_IFDIR | 01777}, true},
                        RuleCase {"TheFolderOwnersLink", {kOther, kOther, S_IFDIR | 01777}, true},
                        RuleCase {"AnothersLinkInAFolderAnyoneMayWriteButNotSticky",
                                  {kOther, 0, S_IFDIR | 0777},
                                  true},
                        RuleCase {"AnothersLinkInAStickyFolderOthersMayNotWrite",
                                  {kOther, 0, S_IFDIR | 01775},
                                  true}),
        [](const testing::TestParamInfo<RuleCase> &row) { return row.param.name; });

// --output through a link in a sticky folder anyone may write to, onto a
// file of the user's that only the user may read and write.
struct LinkCase
{
    const char *name;
    // Gives the link itself to kNobody; its target stays with the user running the test.
    bool linkOfAnother;
    bool folderOfAnother;
    bool followed;
};

void PrintTo(const LinkCase &c, std::ostream *os)
{
    *os << c.name;
}

class OutputLink : public testing::TestWithParam<LinkCase>
{
};

TEST_P(OutputLink, IsFollowedOnlyWhenNoOtherUserCouldHavePlantedIt)
{
    const LinkCase &c = GetParam();
    // Changing an owner needs root, so an ordinary run exercises only the OwnLink row.
    if ((c.linkOfAnother || c.folderOfAnother) && ::geteuid() != 0)
        GTEST_SKIP() << "only root can give a link or folder to another user";
    const ScratchFolder scratch("prepocet-batch-protected-links");
    const fs::path shared = scratch.path() / "shared";
    const fs::path file = scratch.path() / "private.csv";
    fs::create_directory(shared);
    // Set separately because create_directory's mode is cut by the umask, which usually removes
    // write permission for others, and the rule would then not apply.
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    std::ofstream(file) << "the user's own file\n";
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    const fs::path link = shared / "out.csv";
    fs::create_symlink(file, link);
    if (c.folderOfAnother) {
        ASSERT_EQ(::chown(shared.c_str(), kNobody, kNobody), 0);
    }
    if (c.linkOfAnother) {
        // lchown changes the link itself; chown would follow it and give away private.csv instead.
        ASSERT_EQ(::lchown(link.c_str(), kNobody, kNobody), 0);
    }

    std::istringstream in("50;14\n");
    std::ostringstream out, err;
    const std::vector<std::string> args {"-o", link.string()};
    const int status = batch::RunBatch(args, {in, out, err});
    std::ifstream written(file);
    const std::string text(std::istreambuf_iterator<char>(written), {});
    // Holds for both outcomes: output goes through the link to its target and never replaces the
    // link with a regular file.
    EXPECT_TRUE(fs::is_symlink(link));
    if (!c.followed) {
        EXPECT_EQ(status, 2);
        EXPECT_EQ(err.str(),
                  "prepocet-batch: cannot write to '" + link.string() + "': the symbolic link '" +
                          link.string() +
                          "' belongs to another user and lies in a folder that anyone may "
                          "write to\n");
        // The old text must survive whole, so the refusal has to come before the target is
        // truncated.
        EXPECT_EQ(text, "the user's own file\n");
        return;
    }
    EXPECT_EQ(status, 0) << err.str();
    // The header at the very start shows that the old text was overwritten, not appended to.
    EXPECT_TRUE(text.starts_with("wgs84_lat;wgs84_lon;")) << text;
}

// In the last row link and folder both go to kNobody, so the link's owner matches the folder's; in
// the first the folder stays with root, and the same link is refused.
INSTANTIATE_TEST_SUITE_P(Owners, OutputLink,
                         testing::Values(LinkCase {"AnothersLink", true, false, false},
                                         LinkCase {"OwnLink", false, false, true},
                                         LinkCase {"TheFolderOwnersLink", true, true, true}),
                         [](const testing::TestParamInfo<LinkCase> &row) {
                             return row.param.name;
                         });

} // namespace
