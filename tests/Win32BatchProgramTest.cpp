// The Windows prepocet-batch.exe run as a user runs it: names with Czech
// letters (č, ř and ů are outside the ANSI code pages of Western Europe) in
// its arguments, its input and output files and their folders, and the
// messages that quote them, which go to a file as UTF-8.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <windows.h>

namespace {

namespace fs = std::filesystem;

std::string Utf8(std::u8string_view text)
{
    return std::string(text.begin(), text.end());
}

class Win32BatchProgram : public testing::Test
{
protected:
    void SetUp() override
    {
        // The program speaks English unless a test asks for Czech, whatever
        // language the user running the tests has chosen; the locale's
        // variables are left to Wine.
        for (const wchar_t *name : {L"LANGUAGE", L"LC_MESSAGES"}) {
            wchar_t value[256] = {};
            const DWORD length = GetEnvironmentVariableW(name, value, 256);
            saved_.emplace_back(name,
                                length > 0 && length < 256 ? std::optional<std::wstring>(value)
                                                           : std::nullopt);
        }
        SetEnvironmentVariableW(L"LANGUAGE", nullptr);
        SetEnvironmentVariableW(L"LC_MESSAGES", L"C");
        program_ = fs::absolute(PREPOCET_BATCH_PROGRAM);
        directory_ = fs::temp_directory_path() /
                ("prepocet-batch-names-" + std::to_string(GetCurrentProcessId()));
        fs::remove_all(directory_);
        fs::create_directories(directory_);
    }
    void TearDown() override
    {
        fs::remove_all(directory_);
        for (const auto &[name, value] : saved_)
            SetEnvironmentVariableW(name.c_str(), value ? value->c_str() : nullptr);
    }

    // Runs the program in the test's directory with the rest of a command
    // line, nothing on standard input and its standard output and error in
    // out.txt and err.txt; returns its exit code.
    DWORD Run(const std::wstring &arguments) const
    {
        SECURITY_ATTRIBUTES inherited {sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
        const auto open = [&](const wchar_t *name, DWORD access, DWORD disposition) {
            return CreateFileW(name, access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                               disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
        };
        const HANDLE in = open(L"NUL", GENERIC_READ, OPEN_EXISTING);
        const HANDLE out = open((directory_ / "out.txt").c_str(), GENERIC_WRITE, CREATE_ALWAYS);
        const HANDLE err = open((directory_ / "err.txt").c_str(), GENERIC_WRITE, CREATE_ALWAYS);
        STARTUPINFOW startup {};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = in;
        startup.hStdOutput = out;
        startup.hStdError = err;
        std::wstring command = L"\"" + program_.wstring() + L"\" " + arguments;
        PROCESS_INFORMATION process {};
        DWORD exitCode = 255;
        if (CreateProcessW(program_.c_str(), command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                           directory_.c_str(), &startup, &process)) {
            WaitForSingleObject(process.hProcess, INFINITE);
            GetExitCodeProcess(process.hProcess, &exitCode);
            CloseHandle(process.hThread);
            CloseHandle(process.hProcess);
        } else {
            ADD_FAILURE() << "cannot start the program: error " << GetLastError();
        }
        for (const HANDLE handle : {in, out, err})
            CloseHandle(handle);
        return exitCode;
    }

    std::string Read(const fs::path &name) const
    {
        std::ifstream in(directory_ / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // The names in a folder of the test's directory, as the system holds
    // them.
    std::vector<std::wstring> Names(const fs::path &folder = {}) const
    {
        std::vector<std::wstring> names;
        for (const auto &entry : fs::directory_iterator(directory_ / folder))
            names.push_back(entry.path().filename().wstring());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path directory_;

private:
    fs::path program_;
    std::vector<std::pair<std::wstring, std::optional<std::wstring>>> saved_;
};

// Without a height column: no height result.
const std::string kResults = "50;14;50.000785070;14.001025666;;1048448.838;774041.393;\n";

TEST_F(Win32BatchProgram, ReadsAndWritesFilesWithCzechNames)
{
    fs::create_directory(directory_ / u8"složka čísel");
    std::ofstream(directory_ / u8"složka čísel" / u8"vstup řádků.csv", std::ios::binary)
            << "lat;lon\n50;14\n";

    EXPECT_EQ(Run(LR"(-o "výsledek řez.csv" "složka čísel\vstup řádků.csv")"), 0U)
            << Read("err.txt");
    EXPECT_EQ(Names(),
              (std::vector<std::wstring> {L"err.txt", L"out.txt", L"složka čísel",
                                          L"výsledek řez.csv"}));
    EXPECT_TRUE(Read(u8"výsledek řez.csv").ends_with("\n" + kResults));

    EXPECT_EQ(Run(LR"(--output="složka čísel\výsledek.csv" "složka čísel\vstup řádků.csv")"), 0U)
            << Read("err.txt");
    EXPECT_EQ(Names(u8"složka čísel"),
              (std::vector<std::wstring> {L"vstup řádků.csv", L"výsledek.csv"}));
    EXPECT_TRUE(Read(fs::path(u8"složka čísel") / u8"výsledek.csv").ends_with("\n" + kResults));
}

// Standard error is a file here: the messages are UTF-8 throughout, the
// quoted names as the system's reasons and the program's own words.
TEST_F(Win32BatchProgram, QuotesNamesInUtf8)
{
    EXPECT_EQ(Run(LR"("chybí č.csv")"), 2U);
    EXPECT_TRUE(Read("err.txt").starts_with(Utf8(u8"prepocet-batch: cannot open 'chybí č.csv': ")))
            << Read("err.txt");
}

// The national method over the grids built into the program, ČÚZK's
// example giving its published Bpv height as on Linux; --grids, which
// needs libtiff, is refused before any output is written.
TEST_F(Win32BatchProgram, NationalMethodWithBuiltInGrids)
{
    std::ofstream(directory_ / "in.csv", std::ios::binary)
            << "bod;lat;lon;h\n1001;49.99330684;13.99662667;922.21\n";
    EXPECT_EQ(Run(L"--method cuzk --axes czech in.csv"), 0U) << Read("err.txt");
    EXPECT_EQ(Read("out.txt"),
              "bod;lat;lon;h;y_west_m;x_south_m;bpv_h_m;error\n"
              "1001;49.99330684;13.99662667;922.21;774386.414;1049151.311;"
              "876.563;\n");

    EXPECT_EQ(Run(LR"(--method cuzk --grids "mřížky ČÚZK" -o out.csv in.csv)"), 2U);
    // Standard error is text: its lines end as Windows ends them.
    EXPECT_EQ(Read("err.txt"),
              "prepocet-batch: --grids needs libtiff, which this build of the "
              "program lacks; without --grids it uses the grids built into "
              "it\r\n");
    EXPECT_FALSE(fs::exists(directory_ / "out.csv"));
}

// GKÚ's methods over the grids built into the program: the Linux
// program's millimetres for Bratislava both ways, and a point north of the
// shift grid failing on it.
TEST_F(Win32BatchProgram, SlovakMethodsWithBuiltInGrids)
{
    std::ofstream(directory_ / "in.csv", std::ios::binary)
            << "lat;lon;h\n48.1486;17.1077;200\n49.85;19.0;300\n";
    EXPECT_EQ(Run(L"--method gku --axes epsg5514 in.csv"), 1U) << Read("err.txt");
    EXPECT_EQ(Read("out.txt"),
              "lat;lon;h;easting_m;northing_m;bpv_h_m;error\n"
              "48.1486;17.1077;200;-573685.184;-1280322.513;156.111;\n"
              "49.85;19.0;300;;;;outside GKÚ's shift grid between S-JTSK [JTSK03] and "
              "S-JTSK\n");
    std::ofstream(directory_ / "back.csv", std::ios::binary) << "573686.608;1280322.127;156.111\n";
    EXPECT_EQ(Run(L"--method jtsk03 --inverse --axes czech back.csv"), 0U) << Read("err.txt");
    EXPECT_EQ(Read("out.txt"),
              "y_west_m;x_south_m;bpv_h_m;etrs89_lat_deg;etrs89_lon_deg;etrs89_h_m;error\n"
              "573686.608;1280322.127;156.111;48.148600000;17.107700001;200.000;\n");
}

// The program in Czech, as a user's settings choose it (here LANGUAGE, as
// under a POSIX shell; without the variables, the user's interface
// language): a failing line's reason in the error column, the summary with
// its plural forms and the decimal comma, a file's error and the help, all
// UTF-8 in files.
TEST_F(Win32BatchProgram, SpeaksCzech)
{
    SetEnvironmentVariableW(L"LANGUAGE", L"cs");
    SetEnvironmentVariableW(L"LC_MESSAGES", L"C.UTF-8");
    std::ofstream(directory_ / "in.csv", std::ios::binary)
            << "lat;lon\n50;14\nabc;14\n50.1;14.1\n\n";
    EXPECT_EQ(Run(L"in.csv"), 1U) << Read("err.txt");
    EXPECT_EQ(
            Read("out.txt"),
            Utf8(u8"lat;lon;bessel_lat_deg;bessel_lon_deg;bessel_h_m;x_south_m;y_west_m;error\n") +
                    kResults + Utf8(u8"abc;14;;;;;;šířka 'abc' není úhel\n") +
                    "50.1;14.1;50.100793570;14.101047576;;1038449.893;765380.866;\n\n");
    EXPECT_TRUE(Read("err.txt").starts_with(Utf8(
            u8"prepocet-batch: převedeny 2 řádky, 1 se nepodařilo převést (řádek 3), 1 prázdný "
            u8"zkopírován, 0,")))
            << Read("err.txt");

    EXPECT_EQ(Run(L"chybí.csv"), 2U);
    EXPECT_TRUE(Read("err.txt").starts_with(Utf8(u8"prepocet-batch: nelze otevřít 'chybí.csv': ")))
            << Read("err.txt");

    EXPECT_EQ(Run(L"--help"), 0U);
    EXPECT_TRUE(Read("out.txt").starts_with(
            Utf8(u8"Použití: prepocet-batch [VOLBA...] [SOUBOR...]\n\nPřevádí souřadnice")))
            << Read("out.txt");
}

} // namespace
