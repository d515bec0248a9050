// The save command through the real Qt file dialog: the results file byte
// for byte, the remembered name, the dialog's settings, and every failure
// with what it leaves on disk.
#include "DecimalSeparator.h"
#include "DialogDriver.h"
#include "Exceptions.h"
#include "FieldTexts.h"
#include "PipeReaderLeaves.h"
#include "ReadOnly.h"
#include "ScratchFolder.h"
#include "SystemCalls.h"
#include "TypicalRequest.h"
#include "Unit1.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QScreen>

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Lines 2 and 3 with every result empty.
const std::string kEmptyResultLines =
        "Poloha ve S-JTSK  \x8A\xED\xF8ka:   D\xE9lka:   V\xFD\x9Aka:  [m]\r\n"
        "Rovinn\xE9 sou\xF8"
        "adnice X:  [m], Y:  [m]\r\n";

// Gives the file's bytes unchanged. A file that cannot be opened reads as an empty string, the
// same as an empty file, so a test that cares about existence has to ask for it separately.
std::string ReadBytes(const fs::path &path)
{
    // Binary mode matters because the expected texts contain CR LF and single-byte Czech letters
    // that must be compared untranslated.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Each test gets a fresh form and an empty folder. A test fills the fields, queues what the dialog
// shall answer, runs the command and then looks at the disk and at the form.
class SaveCommand : public testing::Test
{
protected:
    // The separator outlives the form, so the comma set by one test would otherwise show up in the
    // results of the next.
    void TearDown() override { SetDecimalSeparator('.'); }

    // Yields null for a name the form does not have, and the tests use the pointer unchecked, so
    // the names must match the form's object names.
    QLineEdit *edit(const char *name) const { return form.findChild<QLineEdit *>(name); }
    QComboBox *combo(const char *name) const { return form.findChild<QComboBox *>(name); }

    void typeTypical() { TypeTypicalRequest(form); }

    // Runs the save command with the name typed into the dialog; returns the
    // message of its failure, or an empty text.
    std::string saveAs(const QString &typedName, std::vector<bool> overwriteAnswers = {true})
    {
        // The answers have to be queued before the command starts, since the call to save does not
        // return until the dialog is over.
        lastDialog = &ExpectSaveDialog({typedName, std::move(overwriteAnswers), false});
        try {
            form.save();
        } catch (const EInOutError &error) {
            // Only I/O failures become text; an exception of another type leaves this helper and
            // fails the test.
            return error.what();
        }
        return {};
    }

    static QString Native(const fs::path &path) { return QString::fromStdString(path.string()); }

    ScratchFolder scratch {"prepocet-save"};
    // Refers into scratch and must stay declared after it, because members are initialized in
    // order of declaration.
    const fs::path &directory = scratch.path();
    TForm1 form;
    FileDialogSeen *lastDialog = nullptr;
};

TEST_F(SaveCommand, TypicalConversionGivesTheFileByteForByte)
{
    typeTypical();
    form.Button1Click();
    const fs::path path = directory / "vysledek.txt";
    EXPECT_EQ(saveAs(Native(path)), "");
    EXPECT_EQ(ReadBytes(path), kTypicalFile);
    EXPECT_EQ(kTypicalFile.size(), 206u);
}

TEST_F(SaveCommand, DecimalCommaReachesOnlyTheResultPieces)
{
    SetDecimalSeparator(',');
    typeTypical();
    form.Button1Click();
    const fs::path path = directory / "carka.txt";
    EXPECT_EQ(saveAs(Native(path)), "");
    std::string expected(kTypicalFile);
    // These are the five computed values. Each keeps its length, as 2.812 becomes 2,812, so
    // nothing else in the file moves. A value absent from the typical file makes replace throw,
    // which fails the test.
    for (const char *point : {"2.812", "3.928", "254.9", "1043423.5", "743197.6"}) {
        std::string comma = point;
        comma[comma.find('.')] = ',';
        expected.replace(expected.find(point), comma.size(), comma);
    }
    EXPECT_EQ(ReadBytes(path), expected);
}

TEST_F(SaveCommand, SaveRightAfterStartGivesTheEmptyFile)
{
    const fs::path path = directory / "prazdny.txt";
    EXPECT_EQ(saveAs(Native(path)), "");
    const std::string expected = "Poloha ve WGS-84  \x8A\xED\xF8ka: N\xB0'''  D\xE9lka: E\xB0'''  "
                                 "V\xFD\x9Aka:  [m]\r\n" +
            kEmptyResultLines;
    EXPECT_EQ(ReadBytes(path), expected);
    // The three lines take 59, 49 and 37 bytes, line ends included.
    EXPECT_EQ(expected.size(), 145u);
}

TEST_F(SaveCommand, EditedInputEmptiesTheResultLines)
{
    typeTypical();
    form.Button1Click();
    // The edit comes after the calculation, so the old results no longer belong to the input. The
    // file must carry the new height 301 but none of the stale results.
    edit("Edit9")->setText("301");
    const fs::path path = directory / "upraveno.txt";
    EXPECT_EQ(saveAs(Native(path)), "");
    // The literal is split after the degree sign because a hex escape takes every hex digit that
    // follows: unsplit, the 5 of the minutes would become part of it.
    EXPECT_EQ(ReadBytes(path),
              "Poloha ve WGS-84  \x8A\xED\xF8ka: N50\xB0"
              "5'0''  D\xE9lka: E14\xB0"
              "25'0''  V\xFD\x9Aka: 301 [m]\r\n" +
                      kEmptyResultLines);
}

TEST_F(SaveCommand, InputsAreWrittenAsTyped)
{
    edit("Edit1")->setText(" 50");
    edit("Edit3")->setText("050");
    edit("Edit4")->setText("0,5");
    combo("ComboBox1")->setEditText("s");
    edit("Edit5")->setText("abc");
    edit("Edit6")->setText("");
    edit("Edit7")->setText("1.5");
    combo("ComboBox2")->setEditText("");
    // The file holds one byte per character, and a character without a place in its encoding is
    // written as a question mark.
    edit("Edit9")->setText("漢 m");
    const fs::path path = directory / "jak-napsano.txt";
    EXPECT_EQ(saveAs(Native(path)), "");
    EXPECT_EQ(ReadBytes(path),
              "Poloha ve WGS-84  \x8A\xED\xF8ka: s 50\xB0"
              "050'0,5''  D\xE9lka: abc\xB0'1.5''  V\xFD\x9Aka: ? m [m]\r\n" +
                      kEmptyResultLines);
}

TEST_F(SaveCommand, LongerExistingFileIsReplacedCompletely)
{
    const fs::path path = directory / "stary.txt";
    // The temporary stream is closed at the end of this statement, so all 5000 bytes are on disk
    // before the save. Any left over behind the 206 new ones would show in the comparison.
    std::ofstream(path, std::ios::binary) << std::string(5000, 'x');
    typeTypical();
    form.Button1Click();
    EXPECT_EQ(saveAs(Native(path), {true}), "");
    EXPECT_EQ(ReadBytes(path), kTypicalFile);
}

TEST_F(SaveCommand, DecliningTheOverwriteKeepsTheDialogOpenAndTheFile)
{
    const fs::path path = directory / "nechat.txt";
    std::ofstream(path, std::ios::binary) << "keep";
    ExpectSaveDialog({Native(path), {false}, true});
    form.save();
    EXPECT_EQ(ReadBytes(path), "keep");
    // A name becomes the remembered one only once the dialog is confirmed, and here it never is.
    EXPECT_TRUE(form.SaveDialog1.FileName.isEmpty());
}

TEST_F(SaveCommand, NameWithoutExtensionGetsTxt)
{
    EXPECT_EQ(saveAs(Native(directory / "bez-pripony")), "");
    EXPECT_TRUE(fs::exists(directory / "bez-pripony.txt"));
    EXPECT_FALSE(fs::exists(directory / "bez-pripony"));
    EXPECT_EQ(form.SaveDialog1.FileName, Native(directory / "bez-pripony.txt"));

    // A listed extension is kept as typed and receives the same text.
    EXPECT_EQ(saveAs(Native(directory / "zprava.doc")), "");
    // Both files come from the same untouched form, so equal bytes show that the extension selects
    // no other format.
    EXPECT_EQ(ReadBytes(directory / "zprava.doc"), ReadBytes(directory / "bez-pripony.txt"));
}

TEST_F(SaveCommand, DialogSettingsAndPlacement)
{
    FileDialogSeen &seen = ExpectSaveDialog({Native(directory / "a.txt"), {}, false});
    form.save();
    // The record is filled while the dialog runs; if none appeared, the checks below would compare
    // values that were never set.
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.initialName, "");
    EXPECT_EQ(seen.filter, QStringLiteral("Textový soubor (*.txt *.doc *.wri)"));
    EXPECT_EQ(seen.defaultSuffix, "txt");
    EXPECT_TRUE(seen.applicationModal);
    EXPECT_FALSE(seen.ownedByAWindow);
    // Centred horizontally, a third of the free height above it.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // With a screen of 1024 by 768 and a dialog of 600 by 400 this expects x = 424 / 2 = 212 and y
    // = 368 / 3 = 122, rounded down.
    EXPECT_EQ(seen.position.x(), (screen.width() - seen.outerSize.width()) / 2);
    EXPECT_EQ(seen.position.y(), (screen.height() - seen.outerSize.height()) / 3);
}

TEST_F(SaveCommand, SecondSaveOffersTheFirstPath)
{
    EXPECT_EQ(saveAs(Native(directory / "opakovane.txt")), "");
    // The file exists from the first save, so this time the overwrite question comes and needs its
    // answer.
    FileDialogSeen &second = ExpectSaveDialog({Native(directory / "opakovane.txt"), {true}, false});
    form.save();
    EXPECT_EQ(second.initialName, "opakovane.txt");
    EXPECT_EQ(second.directory, Native(directory));
}

TEST_F(SaveCommand, CancelTouchesNothingAndKeepsTheName)
{
    EXPECT_EQ(saveAs(Native(directory / "prvni.txt")), "");
    const QString first = form.SaveDialog1.FileName;
    const auto filesBefore = std::distance(fs::directory_iterator(directory), {});

    // An empty name makes the driver cancel the dialog instead of confirming it.
    FileDialogSeen &cancelled = ExpectSaveDialog({QString(), {}, false});
    form.save();
    EXPECT_TRUE(cancelled.shown);
    EXPECT_EQ(form.SaveDialog1.FileName, first);
    // Counting the entries also catches a stray file under an unexpected name.
    EXPECT_EQ(std::distance(fs::directory_iterator(directory), {}), filesBefore);

    // The next dialog offers the same name, in its directory.
    FileDialogSeen &next = ExpectSaveDialog({QString(), {}, false});
    form.save();
    EXPECT_EQ(next.initialName, "prvni.txt");
    EXPECT_EQ(next.directory, Native(directory));
}

TEST_F(SaveCommand, CommandChangesNoField)
{
    typeTypical();
    form.Button1Click();
    std::vector<QString> before;
    // The search is recursive, so the line edits inside the editable combo boxes are compared as
    // well.
    for (QLineEdit *field : form.findChildren<QLineEdit *>())
        before.push_back(field->text());
    EXPECT_EQ(saveAs(Native(directory / "beze-zmen.txt")), "");
    std::vector<QString> after;
    for (QLineEdit *field : form.findChildren<QLineEdit *>())
        after.push_back(field->text());
    EXPECT_EQ(before, after);
}

TEST_F(SaveCommand, MissingDirectoryIsAnInvalidFilename)
{
    const fs::path path = directory / "neni" / "soubor.txt";
    EXPECT_EQ(saveAs(Native(path)), "Invalid filename");
    EXPECT_FALSE(fs::exists(directory / "neni"));
    // The confirmed name is kept for the next dialog.
    EXPECT_EQ(form.SaveDialog1.FileName, Native(path));
}

TEST_F(SaveCommand, ReadOnlyDirectoryRefusesAccess)
{
    const fs::path inner = directory / "jen-cteni";
    fs::create_directory(inner);
    ReadOnly readOnly(inner);
    // Root may write despite the permission bits, in which case the refusal cannot be provoked and
    // the test has nothing to check.
    if (!readOnly.Effective())
        GTEST_SKIP() << "this file system cannot refuse root";
    EXPECT_EQ(saveAs(Native(inner / "novy.txt")), "File access denied");
    EXPECT_FALSE(fs::exists(inner / "novy.txt"));
}

TEST_F(SaveCommand, ReadOnlyFileRefusesAccessAndStaysUnchanged)
{
    const fs::path path = directory / "chraneny.txt";
    std::ofstream(path, std::ios::binary) << "protected";
    ReadOnly readOnly(path);
    if (!readOnly.Effective())
        GTEST_SKIP() << "this file system cannot refuse root";
    EXPECT_EQ(saveAs(Native(path), {true}), "File access denied");
    EXPECT_EQ(ReadBytes(path), "protected");
}

TEST_F(SaveCommand, FileHeldByAnotherWriterIsASharingFailure)
{
    const fs::path path = directory / "drzeny.txt";
    std::ofstream(path, std::ios::binary) << "held";
    // The lock belongs to this open file description, so it conflicts with the program's own
    // opening even within one process. Read access is enough for an exclusive flock.
    const int holder = ::open(path.c_str(), O_RDONLY);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    EXPECT_EQ(saveAs(Native(path), {true}), "I/O error 32");
    ::close(holder);
    // The old content shows that the file was not truncated before the lock was found to be taken.
    EXPECT_EQ(ReadBytes(path), "held");
}

TEST_F(SaveCommand, FullDiskFailsAtTheFirstStatement)
{
    // The real full disk, under a name the dialog takes as it stands. A
    // character device is sent the buffer after every statement, so the
    // first statement's send meets the full disk.
    const fs::path path = directory / "plny-disk.txt";
    // The link's target exists, so the dialog asks about overwriting. The device opens normally
    // and refuses every write. Removing the scratch folder deletes the link, not the device.
    fs::create_symlink("/dev/full", path);
    EXPECT_EQ(saveAs(Native(path), {true}), "I/O error 112");
}

// The I/O code of a full disk (SystemCalls.h).
constexpr int kDiskFullCode = 112;

// Fails the second block sent to a disk file, as a disk that fills up.
class SecondWriteFails : public SystemCalls
{
public:
    // Reports failure by returning the I/O code. The first block really reaches the disk through
    // the base class.
    int Write(FileHandle handle, const char *bytes, std::size_t count) override
    {
        if (++writes_ == 2)
            return kDiskFullCode;
        return SystemCalls::Write(handle, bytes, count);
    }

private:
    // Counts over the object's whole life, so each save that is to fail needs a new object.
    int writes_ = 0;
};

TEST_F(SaveCommand, FailureInTheMiddleLeavesOneBlock)
{
    typeTypical();
    // The 200 digits carry the text past two blocks of 128 bytes, so the second send fails while
    // lines are still being written; the typical 206 bytes would fail only with the rest at
    // closing.
    edit("Edit9")->setText(QString(200, QLatin1Char('9')));
    SecondWriteFails calls;
    // Declared after the calls it installs, so it is destroyed before them.
    SystemCallsOverride useFailingCalls(calls);
    const fs::path path = directory / "plny.txt";
    EXPECT_EQ(saveAs(Native(path)), "I/O error 112");
    const std::string written = ReadBytes(path);
    // A new file keeps what was sent before the failure: exactly the first block.
    ASSERT_EQ(written.size(), 128u);
    EXPECT_EQ(written.substr(0, 18), "Poloha ve WGS-84  ");
}

TEST_F(SaveCommand, FailureInTheMiddleKeepsTheOldFile)
{
    const fs::path path = directory / "predchozi.txt";
    std::ofstream(path, std::ios::binary) << kTypicalFile;
    // Even with the other fields empty, the first line has 59 + 200 = 259 bytes, enough to fill
    // the second block.
    edit("Edit9")->setText(QString(200, QLatin1Char('9')));
    SecondWriteFails calls;
    SystemCallsOverride useFailingCalls(calls);
    EXPECT_EQ(saveAs(Native(path), {true}), "I/O error 112");
    EXPECT_EQ(ReadBytes(path), kTypicalFile);
    // A single entry means that the partly written replacement was removed too.
    EXPECT_EQ(std::distance(fs::directory_iterator(directory), {}), 1);
}

TEST_F(SaveCommand, PipeWhoseReaderLeavesShowsTheFailure)
{
    typeTypical();
    form.Button1Click();
    const fs::path path = directory / "roura.txt";
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    // The reader must be there before the save, since opening a pipe for writing normally waits
    // for one.
    ReaderLeavesAfterOpening calls(path);
    ASSERT_TRUE(calls.ReaderOpened());
    SystemCallsOverride useLeavingReader(calls);
    EXPECT_EQ(saveAs(Native(path), {true}), "I/O error 232");
    // The failed save leaves the computed result on the form, so the user can save again
    // elsewhere.
    EXPECT_EQ(edit("Edit11")->text(), "1043423.5");
}

} // namespace
