// The built Setup.exe run as a user runs it, with QUIET, in the tree's Wine prefix: it installs
// every file of the build, its shortcuts and registry entries, and the installed program starts;
// a changed byte or a hostile payload ends it before anything is written.
#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ini_profile.h"
#include "installed_files.h"
#include "payload_builder.h"
#include "payload_format.h"
#include "shell_options.h"
#include "shipped_setups.h"
#include "test_program_folder_win.h"

namespace {

std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

uint32_t Checksum(const std::vector<uint8_t>& bytes) { return BytesChecksum(bytes.data(), bytes.size()); }

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

bool Exists(const std::string& path) { return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

void RemoveTree(const std::string& path) {
  if (!Exists(path)) return;
  std::string from = path + '\0';
  SHFILEOPSTRUCTA operation = {};
  operation.wFunc = FO_DELETE;
  operation.pFrom = from.c_str();
  operation.fFlags = FOF_NOCONFIRMATION | FOF_SILENT | FOF_NOERRORUI;
  ::SHFileOperationA(&operation);
}

std::string SpecialFolder(int csidl) {
  char path[MAX_PATH] = {};
  return ::SHGetSpecialFolderPathA(nullptr, path, csidl, FALSE) ? path : "";
}

// Where the installer puts the program when "C:\Vireldan" does not exist: under Program Files,
// a path with a blank.
std::string InstallFolder() {
  char value[MAX_PATH] = {};
  DWORD size = sizeof value;
  ::RegGetValueA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir", RRF_RT_REG_SZ,
                 nullptr, value, &size);
  return std::string(value) + "\\Vireldan";
}

struct WindowSearch {
  DWORD process;
  const std::string& caption;  // empty: any caption
  HWND found;
  HANDLE job = nullptr;  // when given, a window of any process of the job
};

bool InJob(DWORD process, HANDLE job) {
  const HANDLE handle = ::OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, process);
  BOOL in = FALSE;
  if (handle) ::IsProcessInJob(handle, job, &in);
  if (handle) ::CloseHandle(handle);
  return in;
}

BOOL CALLBACK MatchWindow(HWND window, LPARAM context) {
  WindowSearch& search = *reinterpret_cast<WindowSearch*>(context);
  DWORD owner = 0;
  char text[256] = {};
  ::GetWindowThreadProcessId(window, &owner);
  ::GetWindowTextA(window, text, sizeof text);
  if (!::IsWindowVisible(window) || (owner != search.process && !(search.job && InJob(owner, search.job)))) return TRUE;
  if (!search.caption.empty() && search.caption != text) return TRUE;
  search.found = window;
  return FALSE;
}

// A visible top-level window with the caption of the process or of another process of its job
// (one it started), waited for.
HWND WaitForWindowOf(DWORD process, const std::string& caption, HANDLE job) {
  WindowSearch search = {process, caption, nullptr, job};
  for (int attempt = 0; attempt < 200 && !search.found; ++attempt) {
    ::EnumWindows(MatchWindow, LPARAM(&search));
    if (!search.found) ::Sleep(100);
  }
  return search.found;
}

struct Answer {
  Answer(std::string c, int b, int typedInto = 0, std::string typed = "", std::string says = "")
      : caption(std::move(c)), button(b), control(typedInto), text(std::move(typed)), message(std::move(says)) {}
  std::string caption;  // the dialog that must come
  int button;
  int control;  // typed into first, when not 0
  std::string text;
  std::string message;  // the message box's text, when not empty
};

std::string MessageBoxText(HWND box) {
  char text[2048] = {};
  ::GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
  return text;
}

// Waits until every process of the job has ended; false when they did not within a minute.
bool WaitForEmptyJob(HANDLE port) {
  DWORD message = 0;
  ULONG_PTR key = 0;
  LPOVERLAPPED detail = nullptr;
  while (::GetQueuedCompletionStatus(port, &message, &key, &detail, 60000))
    if (message == JOB_OBJECT_MSG_ACTIVE_PROCESS_ZERO) return true;
  return false;
}

// Under QUIET no window may show: one would wait for an answer nobody gives. True once the
// process has ended with none shown; a window that shows fails the test at once.
bool EndsWithoutAWindow(const PROCESS_INFORMATION& process) {
  for (int waited = 0; waited < 600; ++waited) {
    if (::WaitForSingleObject(process.hProcess, 100) == WAIT_OBJECT_0) return true;
    const std::string any;
    WindowSearch search = {process.dwProcessId, any, nullptr};
    ::EnumWindows(MatchWindow, LPARAM(&search));
    if (search.found) {
      char caption[256] = {};
      ::GetWindowTextA(search.found, caption, sizeof caption);
      ADD_FAILURE() << "a window waited for an answer: \"" << caption << "\" " << MessageBoxText(search.found);
      return false;
    }
  }
  return true;  // still running: the wait below ends it
}

// What a process writes to its standard error, read once it has ended.
class ErrorOutput {
 public:
  ErrorOutput() {
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    ::CreatePipe(&read_, &write_, &inherit, 1 << 16);
    ::SetHandleInformation(read_, HANDLE_FLAG_INHERIT, 0);
  }
  ~ErrorOutput() {
    if (write_) ::CloseHandle(write_);
    ::CloseHandle(read_);
  }
  HANDLE WriteEnd() const { return write_; }
  std::string Read() {
    ::CloseHandle(write_);
    write_ = nullptr;
    std::string text;
    char buffer[4096];
    for (DWORD got = 0; ::ReadFile(read_, buffer, sizeof buffer, &got, nullptr) && got;) text.append(buffer, got);
    return text;
  }

 private:
  HANDLE read_ = nullptr, write_ = nullptr;
};

// Runs a command line, answers the dialogs in order (or, with none to answer and errors given,
// sees that no window shows and keeps what it writes to standard error), and returns its exit
// code once it and every process it started have ended (-1 when a dialog did not come, -2 when
// they did not end, -4 when a window showed that nobody was to answer).
int RunCommand(std::string command, const std::vector<Answer>& answers = {}, std::string* errors = nullptr) {
  HANDLE job = ::CreateJobObjectA(nullptr, nullptr);
  HANDLE port = ::CreateIoCompletionPort(INVALID_HANDLE_VALUE, nullptr, 0, 1);
  JOBOBJECT_ASSOCIATE_COMPLETION_PORT association = {job, port};
  ::SetInformationJobObject(job, JobObjectAssociateCompletionPortInformation, &association, sizeof association);
  ErrorOutput errorOutput;
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  if (errors) {
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdError = errorOutput.WriteEnd();
  }
  PROCESS_INFORMATION process = {};
  if (!::CreateProcessA(nullptr, &command[0], nullptr, nullptr, errors != nullptr, CREATE_SUSPENDED, nullptr, nullptr,
                        &startup, &process))
    return -3;
  ::AssignProcessToJobObject(job, process.hProcess);
  ::ResumeThread(process.hThread);
  int result = 0;
  for (const Answer& answer : answers) {
    const HWND dialog = WaitForWindowOf(process.dwProcessId, answer.caption, job);
    if (!dialog) {
      ADD_FAILURE() << "no dialog \"" << answer.caption << "\" from " << command;
      result = -1;
      ::TerminateProcess(process.hProcess, 99);
      break;
    }
    if (!answer.message.empty()) {
      EXPECT_EQ(MessageBoxText(dialog), answer.message) << answer.caption;
    }
    if (answer.control) ::SetDlgItemTextA(dialog, answer.control, answer.text.c_str());
    ::PostMessageA(dialog, WM_COMMAND, answer.button, 0);
    // The next box may have the same caption: this one must not be taken for it.
    for (int waited = 0; waited < 100 && ::IsWindowVisible(dialog); ++waited) ::Sleep(100);
  }
  if (errors && answers.empty() && !EndsWithoutAWindow(process)) {
    ::TerminateProcess(process.hProcess, 97);
    result = -4;
  }
  DWORD code = 0;
  if (::WaitForSingleObject(process.hProcess, 60000) != WAIT_OBJECT_0 || !WaitForEmptyJob(port)) {
    ::TerminateJobObject(job, 98);
    result = -2;
  }
  ::GetExitCodeProcess(process.hProcess, &code);
  if (errors) *errors = errorOutput.Read();
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  ::CloseHandle(port);
  ::CloseHandle(job);
  return result ? result : int(code);
}

int RunInstaller(const std::string& path, const std::string& arguments, const std::vector<Answer>& answers = {}) {
  return RunCommand("\"" + path + "\" " + arguments, answers);
}

// Setup.exe -quiet as an unattended install runs it: no window may show; what it tells goes to
// standard error.
int RunUnattended(const std::string& path, std::string& errors, const std::string& arguments = "-quiet") {
  return RunCommand("\"" + path + "\" " + arguments, {}, &errors);
}

// The build's payload: "<entry name>|<file>" lines the host tool wrote beside Setup.exe.
std::vector<std::pair<std::string, std::string>> PayloadSources() {
  std::vector<std::pair<std::string, std::string>> sources;
  std::ifstream list(TestProgramFolder() + "\\Setup.exe.files");
  for (std::string line; std::getline(list, line);) {
    const size_t bar = line.find('|');
    std::string source = line.substr(bar + 1);
    for (char& c : source)
      if (c == '/') c = '\\';
    sources.emplace_back(line.substr(0, bar), "Z:" + source);
  }
  return sources;
}

bool Listed(const std::string& name) {
  WIN32_FIND_DATAA found;
  const HANDLE search = ::FindFirstFileA(name.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  ::FindClose(search);
  return true;
}

// Runs a program of the prefix's Unix host with a Windows path name as its last argument (only
// the host can make, or remove, a link to a device) and waits, for at most ten seconds, until
// the name is listed or not as wanted: the host program's end does not reach this side.
bool RunOnHost(const std::string& command, const std::string& name, bool listedAfter) {
  using UnixName = char*(CDECL*)(LPCWSTR);
  const auto unixName = reinterpret_cast<UnixName>(
      reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
  WCHAR wide[MAX_PATH] = {};
  ::MultiByteToWideChar(CP_ACP, 0, name.c_str(), -1, wide, MAX_PATH);
  char* path = unixName ? unixName(wide) : nullptr;
  if (!path) return false;
  RunCommand(command + " \"" + path + "\"");
  ::HeapFree(::GetProcessHeap(), 0, path);
  for (int attempt = 0; attempt < 100 && Listed(name) != listedAfter; ++attempt) ::Sleep(100);
  return Listed(name) == listedAfter;
}

// Makes name a link to a disk that is always full (the Windows side lists it, but cannot open
// or delete it).
bool MakeFullDiskLink(const std::string& name) { return RunOnHost("/bin/ln -s /dev/full", name, true); }

std::string LinkTarget(const std::string& link) {
  IShellLinkA* shellLink = nullptr;
  IPersistFile* file = nullptr;
  char target[MAX_PATH] = {};
  WCHAR wide[MAX_PATH] = {};
  ::MultiByteToWideChar(CP_ACP, 0, link.c_str(), -1, wide, MAX_PATH);
  if (SUCCEEDED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                   reinterpret_cast<void**>(&shellLink)))) {
    if (SUCCEEDED(shellLink->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
      if (SUCCEEDED(file->Load(wide, STGM_READ))) shellLink->GetPath(target, MAX_PATH, nullptr, 0);
      file->Release();
    }
    shellLink->Release();
  }
  return target;
}

std::string RegistryText(HKEY root, const char* key, const char* name) {
  char value[1024] = {};
  DWORD size = sizeof value;
  return ::RegGetValueA(root, key, name, RRF_RT_REG_SZ, nullptr, value, &size) == ERROR_SUCCESS ? value : "<missing>";
}

// What "reg query" prints for the key.
std::string RegQuery(const std::string& key) {
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  HANDLE read = nullptr, write = nullptr;
  ::CreatePipe(&read, &write, &inherit, 0);
  ::SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = startup.hStdError = write;
  PROCESS_INFORMATION process = {};
  std::string command = "reg.exe query \"" + key + "\"", output;
  if (::CreateProcessA(nullptr, &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
    ::CloseHandle(write);
    char buffer[4096];
    DWORD got = 0;
    while (::ReadFile(read, buffer, sizeof buffer, &got, nullptr) && got) output.append(buffer, got);
    ::WaitForSingleObject(process.hProcess, 30000);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
  } else {
    ::CloseHandle(write);
  }
  ::CloseHandle(read);
  return output;
}

// The installed Vireldan.exe started as the shell's folder verb starts it, with a folder whose
// name has a blank, until it is closed; the program's settings file is put back afterwards.
class InstalledVireldan {
 public:
  explicit InstalledVireldan(const std::string& folder) : settings_(ReadBytes(ini_)) {
    ::WritePrivateProfileStringA("Main Options", "tipson", "0", ini_.c_str());
    ::WritePrivateProfileStringA(nullptr, nullptr, nullptr, ini_.c_str());
    std::string command = "\"" + folder + "\\Vireldan.exe\" \"" + folder + "\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    if (!::CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process_)) return;
    for (int attempt = 0; attempt < 300 && !frame_; ++attempt) {
      for (HWND window = ::FindWindowExA(nullptr, nullptr, "VireldanFrame", nullptr); window && !frame_;
           window = ::FindWindowExA(nullptr, window, "VireldanFrame", nullptr)) {
        DWORD owner = 0;
        ::GetWindowThreadProcessId(window, &owner);
        if (owner == process_.dwProcessId && ::IsWindowVisible(window)) frame_ = window;
      }
      if (!frame_ && ::WaitForSingleObject(process_.hProcess, 100) == WAIT_OBJECT_0) break;
    }
  }
  ~InstalledVireldan() {
    Close();
    if (settings_.empty()) ::DeleteFileA(ini_.c_str());
    else WriteBytes(ini_, settings_);
  }
  bool ShowsItsFrame() const { return frame_ != nullptr; }
  // Closes the frame and waits for the program to end, as the user's close does.
  void Close() {
    if (!process_.hProcess) return;
    if (frame_) ::PostMessageA(frame_, WM_CLOSE, 0, 0);
    if (::WaitForSingleObject(process_.hProcess, 30000) != WAIT_OBJECT_0) {
      ADD_FAILURE() << "Vireldan did not end when its frame was closed";
      ::TerminateProcess(process_.hProcess, 1);
      ::WaitForSingleObject(process_.hProcess, 10000);
    }
    ::CloseHandle(process_.hThread);
    ::CloseHandle(process_.hProcess);
    process_ = {};
  }

 private:
  const std::string ini_ = SpecialFolder(CSIDL_WINDOWS) + "\\Vireldan.ini";
  const std::vector<uint8_t> settings_;
  PROCESS_INFORMATION process_ = {};
  HWND frame_ = nullptr;
};

const char kUninstallKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Vireldan";
const char kAppPathKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Vireldan.exe";
const char kFolderVerbKey[] = "Folder\\Shell\\Vireldan\\command";

class SetupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::CoInitialize(nullptr);
    ASSERT_FALSE(Exists("C:\\Vireldan")) << "the installer would choose C:\\Vireldan";
    RemoveTree(target_);
  }
  void TearDown() override {
    // The uninstaller may have changed or removed the program's settings file.
    if (settings_.empty()) ::DeleteFileA(ini_.c_str());
    else WriteBytes(ini_, settings_);
    // The prefix's desktop is the user's home folder: the link must not stay there.
    ::DeleteFileA((SpecialFolder(CSIDL_DESKTOPDIRECTORY) + "\\Vireldan.LNK").c_str());
    RemoveTree(target_);
    ::CoUninitialize();
  }
  // A copy of the build's Setup.exe, or of an installer built from the bare program, in a
  // folder of its own.
  std::string WriteInstaller(const std::vector<uint8_t>& bytes) {
    const std::string folder = TestProgramFolder() + "\\setup-test";
    ::CreateDirectoryA(folder.c_str(), nullptr);
    const std::string path = folder + "\\Setup.exe";
    WriteBytes(path, bytes);
    return path;
  }
  // Nothing of the installation exists, nor a file the payload tried to place beside it.
  void ExpectNothingWritten(const std::string& what) {
    EXPECT_FALSE(Exists(target_)) << what;
    for (const std::string& folder : {target_ + "\\..", std::string("C:"), SpecialFolder(CSIDL_WINDOWS)})
      EXPECT_FALSE(Exists(folder + "\\evil.txt")) << what << " in " << folder;
  }

  struct Link {
    std::string path, target;  // the target below the installation folder
  };
  std::vector<Link> Links() const {
    std::string startMenu = SpecialFolder(CSIDL_COMMON_STARTMENU), programs = SpecialFolder(CSIDL_COMMON_PROGRAMS);
    if (startMenu.empty()) startMenu = SpecialFolder(CSIDL_STARTMENU);
    if (programs.empty()) programs = SpecialFolder(CSIDL_PROGRAMS);
    return {{startMenu + "\\Vireldan.LNK", "Vireldan.exe"},
            {SpecialFolder(CSIDL_DESKTOPDIRECTORY) + "\\Vireldan.LNK", "Vireldan.exe"},
            {programs + "\\Vireldan\\- Vireldan.lnk", "Vireldan.exe"},
            {programs + "\\Vireldan\\Vireldan Thumbwell.lnk", "thumbwell.exe"},
            {programs + "\\Vireldan\\Vireldan uninstall.lnk", "uninstall.exe"}};
  }

  // A shipped print setup loaded in Batch Print, given a row more and saved over: its new bytes.
  static std::vector<uint8_t> SavedOver(const std::string& path) {
    std::vector<uint8_t> bytes = ReadBytes(path);
    ++bytes.at(4 + 7 * 4);  // "rows", the eighth value after the magic
    WriteBytes(path, bytes);
    return bytes;
  }

  const std::string setup_ = TestProgramFolder() + "\\Setup.exe";
  const std::string target_ = InstallFolder();
  const std::string ini_ = SpecialFolder(CSIDL_WINDOWS) + "\\Vireldan.ini";
  const std::vector<uint8_t> settings_ = ReadBytes(ini_);
};

TEST_F(SetupTest, QuietInstallPutsEveryFileShortcutAndRegistryEntryInPlaceAndTheProgramStarts) {
  ASSERT_EQ(RunInstaller(setup_, "-quiet"), 0);

  // Every file of the table that lists what ships is in Setup.exe, in the table's order.
  const auto sources = PayloadSources();
  ASSERT_EQ(sources.size(), std::size(kInstalledFiles));
  for (size_t i = 0; i < sources.size(); ++i) EXPECT_EQ(sources[i].first, kInstalledFiles[i]);
  for (const auto& [name, source] : sources) {
    const std::vector<uint8_t> built = ReadBytes(source);
    ASSERT_FALSE(built.empty()) << source;
    EXPECT_TRUE(ReadBytes(target_ + "\\" + name) == built) << name;
  }
  for (const char* folder : {"printsetups", "vnsaver", "SendTo"}) EXPECT_TRUE(Exists(target_ + "\\" + folder)) << folder;

  const std::string program = target_ + "\\Vireldan.exe";
  for (const Link& link : Links())
    EXPECT_EQ(lstrcmpiA(LinkTarget(link.path).c_str(), (target_ + "\\" + link.target).c_str()), 0) << link.path;

  const std::string quotedProgram = "\"" + program + "\"";
  const struct {
    HKEY root;
    const char* rootName;
    const char* key;
    const char* name;
    std::string value;
  } values[] = {
      {HKEY_LOCAL_MACHINE, "HKLM", kUninstallKey, "DisplayName", "Vireldan image browser"},
      {HKEY_LOCAL_MACHINE, "HKLM", kUninstallKey, "UninstallString", "\"" + target_ + "\\uninstall.exe\""},
      {HKEY_LOCAL_MACHINE, "HKLM", kAppPathKey, nullptr, program},
      {HKEY_LOCAL_MACHINE, "HKLM", kAppPathKey, "Path", target_},
      {HKEY_CLASSES_ROOT, "HKCR", kFolderVerbKey, nullptr, quotedProgram + " \"%1\""},
  };
  for (const auto& v : values) {
    EXPECT_EQ(RegistryText(v.root, v.key, v.name), v.value) << v.key << " " << (v.name ? v.name : "(default)");
    EXPECT_NE(RegQuery(std::string(v.rootName) + "\\" + v.key).find(v.value), std::string::npos) << v.key;
  }

  // The shell's folder verb, as the shell runs it on a folder with a blank in its name: the
  // installed program, beside its installed library, shows its frame.
  EXPECT_TRUE(InstalledVireldan(target_).ShowsItsFrame()) << "the installed Vireldan.exe showed no frame";
}

// Unattended, an install over an existing one is an upgrade: it replaces the files without
// asking. A user is asked, and Cancel returns to the options with nothing replaced.
TEST_F(SetupTest, InstallingOverAnExistingOneReplacesItQuietlyAndAsksAUser) {
  ASSERT_EQ(RunInstaller(setup_, "-QUIET"), 0);
  const std::string program = target_ + "\\Vireldan.exe";
  const std::vector<uint8_t> built = ReadBytes(program);
  const std::vector<uint8_t> changed = {'o', 'l', 'd'};
  WriteBytes(program, changed);
  std::string errors;
  EXPECT_EQ(RunUnattended(setup_, errors, "-QUIET"), 0);
  EXPECT_TRUE(ReadBytes(program) == built) << "the quiet install did not replace the file";
  EXPECT_EQ(errors, "");

  WriteBytes(program, changed);
  const Answer agreement("End User License Agreement", IDOK), options("Vireldan installation options", IDOK);
  EXPECT_EQ(RunInstaller(setup_, "",
                         {agreement, options, {"Destination already exists!", IDCANCEL},
                          {"Vireldan installation options", IDCANCEL}}),
            1);
  EXPECT_TRUE(ReadBytes(program) == changed) << "cancelled, yet the file was replaced";
  EXPECT_EQ(RunInstaller(setup_, "", {agreement, options, {"Destination already exists!", IDOK}, {"Installation Complete", IDOK}}),
            0);
  EXPECT_TRUE(ReadBytes(program) == built);
}

// Installed again, a shipped print setup the user saved over stays as the user saved it, while
// those left as installed, and one an earlier version installed (recorded with its own bytes),
// become this version's. The record lists the setups placed, each with the CRC-32 of its bytes.
TEST_F(SetupTest, InstallingAgainKeepsAShippedPrintSetupTheUserSavedOver) {
  ASSERT_EQ(RunInstaller(setup_, "-quiet"), 0);
  const std::string users = "printsetups\\2-5x7.psu", earlier = "printsetups\\1-8x10.psu";
  const std::string recordPath = target_ + "\\printsetups.crc";
  const auto record = [&] {
    const std::vector<uint8_t> text = ReadBytes(recordPath);
    return ParseShippedSetups(std::string(text.begin(), text.end()));
  };
  std::map<std::string, std::vector<uint8_t>> shipped;
  SetupChecksums placed;
  for (const auto& [name, source] : PayloadSources())
    if (IsPrintSetupEntry(name)) placed[name] = Checksum(shipped[name] = ReadBytes(source));
  ASSERT_EQ(shipped.size(), 7u);
  EXPECT_EQ(record(), placed);

  const std::vector<uint8_t> saved = SavedOver(target_ + "\\" + users), older = SavedOver(target_ + "\\" + earlier);
  SetupChecksums claimed = placed;
  claimed[earlier] = Checksum(older);
  const std::string text = ShippedSetupsText(claimed);
  WriteBytes(recordPath, std::vector<uint8_t>(text.begin(), text.end()));
  ASSERT_EQ(RunInstaller(setup_, "-quiet"), 0);
  for (const auto& [name, bytes] : shipped)
    EXPECT_TRUE(ReadBytes(target_ + "\\" + name) == (name == users ? saved : bytes)) << name;
  placed.erase(users);
  EXPECT_EQ(record(), placed);
}

TEST_F(SetupTest, QuietOnlyAsTheLastWordOrBeforeAnEqualsSign) {
  // Not recognised: the agreement comes, and Cancel ends the installation before anything.
  EXPECT_EQ(RunInstaller(setup_, "-quiet -other", {{"End User License Agreement", IDCANCEL}}), 1);
  ExpectNothingWritten("cancelled at the agreement");
  EXPECT_EQ(RunInstaller(setup_, "-Quiet=yes"), 0);
  EXPECT_TRUE(Exists(target_ + "\\Vireldan.exe"));
}

TEST_F(SetupTest, HelpExplainsTheOptionsOverTheirDialogAndReturnsToThem) {
  const int kHelpButton = 1004;
  EXPECT_EQ(RunInstaller(setup_, "",
                         {{"End User License Agreement", IDOK},
                          {"Vireldan installation options", kHelpButton},
                          {"Vireldan Installation Help", IDOK},
                          {"Vireldan installation options", IDCANCEL}}),
            1);
  ExpectNothingWritten("cancelled after the help");
}

TEST_F(SetupTest, TheDesktopIsRefusedAsTargetHoweverItIsSpelled) {
  const int kTargetEdit = 1003;
  const std::string desktop = SpecialFolder(CSIDL_DESKTOP);
  for (const std::string& spelling : {desktop + "\\", desktop + "\\.", desktop + "\\..\\Desktop"}) {
    EXPECT_EQ(RunInstaller(setup_, "",
                           {{"End User License Agreement", IDOK},
                            {"Vireldan installation options", IDOK, kTargetEdit, spelling},
                            {"Cannot install to desktop", IDOK},
                            {"Vireldan installation options", IDCANCEL}}),
              1)
        << spelling;
    EXPECT_FALSE(Exists(desktop + "\\Vireldan.exe")) << spelling;
  }
}

TEST_F(SetupTest, StoredNamesLoseTrailingBlanksAndAMissingSubFolderIsMadeWhenNeeded) {
  const std::vector<uint8_t> program = ReadBytes(TestProgramFolder() + "\\unfurl.exe");
  const std::vector<uint8_t> text = {'t', 'e', 'x', 't'};
  std::vector<uint8_t> installer;
  ASSERT_TRUE(BuildInstallerFile(program, {{"readme.txt ", text}, {"printsetups\\2-5x7.psu  ", text},
                                           {"extras\\note.txt", text}}, installer));
  ASSERT_EQ(RunInstaller(WriteInstaller(installer), "-quiet"), 0);
  for (const char* name : {"readme.txt", "printsetups\\2-5x7.psu", "extras\\note.txt"})
    EXPECT_TRUE(ReadBytes(target_ + "\\" + name) == text) << name;
  // Windows reads "readme.txt " as "readme.txt"; the folder's listing shows the name stored.
  WIN32_FIND_DATAA found;
  const HANDLE search = ::FindFirstFileA((target_ + "\\readme.txt*").c_str(), &found);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  ::FindClose(search);
  EXPECT_STREQ(found.cFileName, "readme.txt");
}

TEST_F(SetupTest, AnyChangedByteFailsWithNothingWrittenAndTellsWhy) {
  const std::vector<uint8_t> built = ReadBytes(setup_);
  PayloadDirectory directory;
  std::string problem;
  ASSERT_TRUE(ReadPayloadDirectory(built, directory, problem)) << problem;
  const struct {
    const char* where;
    size_t at;
  } bytes[] = {
      {"program's DOS message", 0x50},
      {"program's last byte", directory.programSize - 1},
      {"payload data", directory.entries.back().dataOffset + directory.entries.back().packedSize / 2},
      {"directory", built.size() - 8 - 48 + 20},
      {"checksum", built.size() - 1},
  };
  for (const auto& b : bytes) {
    std::vector<uint8_t> changed = built;
    changed[b.at] ^= 0x20;
    EXPECT_EQ(RunInstaller(WriteInstaller(changed), "", {{"Checksum Error ", IDOK}}), 2) << b.where;
    ExpectNothingWritten(b.where);
  }
  std::vector<uint8_t> changed = built;
  changed[0x50] ^= 0x20;
  std::string errors;
  EXPECT_EQ(RunUnattended(WriteInstaller(changed), errors), 2);
  EXPECT_EQ(errors, "Install error: An error has been detected in the install file.\nThe installation has been aborted\r\n");
  ExpectNothingWritten("unattended");
}

TEST_F(SetupTest, HostilePayloadNamesAreRefusedBeforeAnythingIsWritten) {
  const std::vector<uint8_t> program = ReadBytes(TestProgramFolder() + "\\unfurl.exe");
  ASSERT_FALSE(program.empty());
  const std::vector<uint8_t> evil = {'e', 'v', 'i', 'l'};
  for (const char* name : {"..\\evil.txt", "C:\\evil.txt", "C:evil.txt", "\\evil.txt", "printsetups\\..\\..\\evil.txt",
                           "SendTo\\..\\..\\..\\evil.txt", "unterminated"}) {
    std::vector<uint8_t> installer;
    ASSERT_TRUE(BuildInstallerFile(program, {{"readme.txt", evil}, {name, evil}}, installer));
    if (std::string(name) == "unterminated") {
      // The name field of the record read second runs to the end of its 32 bytes.
      std::fill_n(installer.end() - 8 - 96 + 16, kPayloadNameSize, uint8_t('a'));
      StoreInstallerChecksum(installer);
    }
    EXPECT_EQ(RunInstaller(WriteInstaller(installer), "", {{"Install error", IDOK}}), 2) << name;
    ExpectNothingWritten(name);
  }
}

// The user's files stay: pictures put in the screen saver's folder, favourites, and a shipped print
// setup saved over from Batch Print, which a new installation keeps too.
TEST_F(SetupTest, TheUninstallStringRemovesEverythingInstalledAndKeepsTheUsersFiles) {
  ASSERT_EQ(RunInstaller(setup_, "-quiet"), 0);
  const std::vector<uint8_t> mine = {'m', 'i', 'n', 'e'};
  WriteBytes(target_ + "\\vnsaver\\holiday.jpg", mine);
  WriteBytes(target_ + "\\favorites.txt", mine);
  const std::string setup = target_ + "\\printsetups\\2-5x7.psu";
  const std::vector<uint8_t> saved = SavedOver(setup);

  // As the system's list of programs starts it: the quoted path, with a blank in it.
  const std::string command = RegistryText(HKEY_LOCAL_MACHINE, kUninstallKey, "UninstallString");
  ASSERT_EQ(command, "\"" + target_ + "\\uninstall.exe\"");
  const std::string last =
      "Vireldan has been removed.\n\nYour settings were kept: install Vireldan again and it has them.\n\nThe print "
      "setups you saved over (2-5x7.psu) were kept in " + target_ + "\\printsetups.\n\nThe folder " + target_ +
      " was left in place: it holds files that Vireldan did not install (screen-saver pictures, favourites, keys or "
      "files of your own).";
  ASSERT_EQ(RunCommand(command, {{"Vireldan uninstall", IDYES}, {"Vireldan uninstall", IDNO},
                                 {"Vireldan uninstall", IDOK, 0, "", last}}),
            0);

  for (const auto& [name, source] : PayloadSources())
    if (target_ + "\\" + name != setup) {
      EXPECT_FALSE(Exists(target_ + "\\" + name)) << name;
    }
  EXPECT_FALSE(Exists(target_ + "\\printsetups.crc"));
  EXPECT_FALSE(Exists(target_ + "\\uninstall.exe"));
  for (const Link& link : Links()) EXPECT_FALSE(Exists(link.path)) << link.path;
  EXPECT_FALSE(Exists(Links().back().path.substr(0, Links().back().path.rfind('\\')))) << "the program group";
  EXPECT_EQ(RegistryText(HKEY_LOCAL_MACHINE, kUninstallKey, "UninstallString"), "<missing>");
  EXPECT_EQ(RegistryText(HKEY_LOCAL_MACHINE, kAppPathKey, "Path"), "<missing>");
  EXPECT_EQ(RegistryText(HKEY_CLASSES_ROOT, kFolderVerbKey, nullptr), "<missing>");
  HKEY verb = nullptr;
  EXPECT_NE(::RegOpenKeyExA(HKEY_CLASSES_ROOT, "Folder\\Shell\\Vireldan", 0, KEY_READ, &verb), ERROR_SUCCESS);

  // The user's files stay, and the folders holding them.
  EXPECT_TRUE(ReadBytes(target_ + "\\vnsaver\\holiday.jpg") == mine);
  EXPECT_TRUE(ReadBytes(target_ + "\\favorites.txt") == mine);
  EXPECT_TRUE(ReadBytes(setup) == saved);
  ASSERT_EQ(RunInstaller(setup_, "-quiet"), 0);
  EXPECT_TRUE(ReadBytes(setup) == saved) << "installed again, the setup the user saved over was replaced";
}

TEST_F(SetupTest, TheUninstallerAsksFirstAndRemovesTheWholeFolderWhenNothingElseIsInIt) {
  ASSERT_EQ(RunInstaller(setup_, "-quiet"), 0);
  const std::string uninstaller = "\"" + target_ + "\\uninstall.exe\"";
  EXPECT_EQ(RunCommand(uninstaller, {{"Vireldan uninstall", IDNO}}), 1);
  EXPECT_TRUE(Exists(target_ + "\\Vireldan.exe"));
  EXPECT_NE(RegistryText(HKEY_LOCAL_MACHINE, kUninstallKey, "UninstallString"), "<missing>");

  EXPECT_EQ(RunCommand(uninstaller + " -QUIET"), 0);
  EXPECT_FALSE(Exists(target_));
  EXPECT_EQ(RegistryText(HKEY_LOCAL_MACHINE, kUninstallKey, "UninstallString"), "<missing>");
}

// Shell Options gave the installed program JPEG, taken from "jpegfile", PCX, which no program had,
// and PNG, which another program took back later, with ".jpeg"; the user's key tree holds keys.
// Uninstalled, no type names the removed program, what another program took stays with it, and
// the keys and settings stay for the next installation unless the user asks for them to go too.
TEST_F(SetupTest, TheUninstallerGivesThePictureTypesBackAndKeepsKeysAndSettingsUnlessAsked) {
  const std::vector<uint8_t> keys = {'k', 'e', 'y', 's'};
  const std::string keyTree = target_ + "\\startup.iif", uninstaller = "\"" + target_ + "\\uninstall.exe\"";
  const std::string removed = "Vireldan has been removed.\n\nThe picture types .jpg and .pcx no longer open in Vireldan: "
                              "each went back to the program that had it before, if any.";
  const std::string question =
      "Remove your keys and settings too?\n\nYour keys are the key tree of the Key view, with the keys you gave to no "
      "file; your settings are Vireldan's options. Kept, they are there again when you install Vireldan again.\n\n"
      "Choose No to keep them.";
  const std::string folderKept = "\n\nThe folder " + target_ + " was left in place: it holds files that Vireldan did "
                                 "not install (screen-saver pictures, favourites, keys or files of your own).";
  const std::string png = ClassesDefaultValue(".png");
  for (const bool forget : {false, true}) {
    ASSERT_EQ(RunInstaller(setup_, "-quiet"), 0);
    WriteBytes(keyTree, keys);
    for (const std::string& extension : ShellTypeExtensions(0))
      ASSERT_TRUE(SetClassesDefaultValue(extension, "jpegfile"));
    ASSERT_TRUE(SetClassesDefaultValue(".pcx", ""));
    ShellChoices taken;
    taken.types[0] = taken.types[4] = taken.types[5] = 1;
    IniProfile profile(ini_);
    ASSERT_TRUE(ApplyShellChoices(profile, ShellChoices(), taken, target_ + "\\Vireldan.exe"));
    ASSERT_EQ(ClassesDefaultValue(".jpe"), kShellProgId);
    // Another program takes PNG, and one of JPEG's extensions, after Vireldan: they are its now.
    ASSERT_TRUE(SetClassesDefaultValue(".png", "OtherPaint.Image"));
    ASSERT_TRUE(SetClassesDefaultValue(".jpeg", "OtherView.Jpeg"));

    const std::string last = forget ? removed + "\n\nYour keys and settings were removed too."
                                    : removed + "\n\nYour keys were kept in " + keyTree +
                                          ", and your settings were kept: install Vireldan in this folder again and "
                                          "it has them." + folderKept;
    EXPECT_EQ(RunCommand(uninstaller, {{"Vireldan uninstall", IDYES},
                                       {"Vireldan uninstall", forget ? IDYES : IDNO, 0, "", question},
                                       {"Vireldan uninstall", IDOK, 0, "", last}}),
              0);
    for (int type = 0; type < kShellTypeCount; ++type) {
      for (const std::string& extension : ShellTypeExtensions(type)) {
        const std::string owner = ClassesDefaultValue(extension);
        EXPECT_EQ(RegistryText(HKEY_CLASSES_ROOT, (owner + "\\shell\\open\\command").c_str(), nullptr).find(target_),
                  std::string::npos)
            << extension << " opens with " << owner;
      }
    }
    EXPECT_EQ(ClassesDefaultValue(".jpg"), "jpegfile");
    EXPECT_EQ(ClassesDefaultValue(".jpeg"), "OtherView.Jpeg");
    EXPECT_EQ(ClassesDefaultValue(".png"), "OtherPaint.Image");
    EXPECT_EQ(ClassesDefaultValue(".pcx"), "");
    EXPECT_EQ(RegistryText(HKEY_CLASSES_ROOT, "Vireldan.Image\\shell\\open\\command", nullptr), "<missing>");
    if (forget) {
      EXPECT_FALSE(Exists(ini_)) << "the settings were not removed";
      EXPECT_FALSE(Exists(target_));
      continue;
    }
    for (const char* type : {".jpg", ".png"})
      EXPECT_EQ(IniProfile(ini_).GetInt("Shell Types", type, 1), 0) << "the settings still have " << type << " on";
    ASSERT_EQ(RunInstaller(setup_, "-quiet"), 0);
    EXPECT_TRUE(ReadBytes(keyTree) == keys) << "the keys did not survive an uninstall and a reinstall";
  }
  SetClassesDefaultValue(".png", png);
  SetClassesDefaultValue(".jpeg", "jpegfile");
}

// The file written last cannot be written: the one written before it is not put in place either,
// and the failure is named (in a box for a user, on standard error unattended).
TEST_F(SetupTest, AFileThatCannotBeCreatedOrWrittenWholeIsNamedAndNoOldFileIsReplaced) {
  const std::vector<uint8_t> program = ReadBytes(TestProgramFolder() + "\\unfurl.exe");
  const std::vector<uint8_t> text = {'t', 'e', 'x', 't'}, old = {'o', 'l', 'd'};
  std::vector<uint8_t> installer;
  ASSERT_TRUE(BuildInstallerFile(program, {{"notes.txt", text}, {"readme.txt", text}}, installer));
  const std::string setup = WriteInstaller(installer);
  const std::string notes = target_ + "\\notes.txt", readme = target_ + "\\readme.txt", temporary = readme + ".partial";
  const struct {
    const char* what;
    bool (*block)(const std::string& temporary);
    const char* says;
    bool quiet;
  } cases[] = {
      {"the disk is full", MakeFullDiskLink, "ERROR decompressing ", true},
      {"a folder has the name", [](const std::string& t) { return ::CreateDirectoryA(t.c_str(), nullptr) != FALSE; },
       "Error creating  ", false},
  };
  for (const auto& c : cases) {
    RemoveTree(target_);
    ASSERT_TRUE(::CreateDirectoryA(target_.c_str(), nullptr));
    WriteBytes(notes, old);
    WriteBytes(readme, old);
    ASSERT_TRUE(c.block(temporary)) << c.what;
    std::string errors;
    if (c.quiet) {
      EXPECT_EQ(RunUnattended(setup, errors), 1) << c.what;
      EXPECT_EQ(errors, "Install error: " + (c.says + readme) + "\r\n") << c.what;
    } else {
      EXPECT_EQ(RunInstaller(setup, "",
                             {{"End User License Agreement", IDOK},
                              {"Vireldan installation options", IDOK},
                              {"Destination already exists!", IDOK},
                              {"Install error", IDOK, 0, "", c.says + readme}}),
                1)
          << c.what;
    }
    if (Listed(temporary) && !Exists(temporary)) RunOnHost("/bin/rm -f", temporary, false);
    EXPECT_TRUE(ReadBytes(readme) == old) << c.what;
    EXPECT_TRUE(ReadBytes(notes) == old) << c.what << ": a file was replaced before the failure";
    EXPECT_FALSE(Exists(notes + ".partial")) << c.what;
  }
}

// The middle file of three is taken after the check for files in use: it cannot be moved aside
// (a folder has the name), or another program holds it open, letting others rename it. Either
// every file is the new one or every file is the old one, and a refusal names the file.
TEST_F(SetupTest, AFileThatCannotBeReplacedHalfWayLeavesEveryFileAsItWas) {
  const std::vector<uint8_t> program = ReadBytes(TestProgramFolder() + "\\unfurl.exe");
  const std::vector<uint8_t> text = {'n', 'e', 'w'}, old = {'o', 'l', 'd'};
  std::vector<uint8_t> installer;
  ASSERT_TRUE(BuildInstallerFile(program, {{"notes.txt", text}, {"readme.txt", text}, {"later.txt", text}}, installer));
  const std::string setup = WriteInstaller(installer);
  const std::string readme = target_ + "\\readme.txt";
  const std::string refusal = "Cannot replace " + readme +
                              "\nIt is busy: another program (Vireldan, Thumbwell or the screen saver) may be using it.\n\n"
                              "Nothing was changed: every installed file is as it was. Close that program and run the "
                              "installation again";
  const auto blockAside = [&] {
    ::CreateDirectoryA((readme + ".replaced").c_str(), nullptr);
    WriteBytes(readme + ".replaced\\mine.txt", old);
    return INVALID_HANDLE_VALUE;
  };
  const auto holdOpen = [&] {
    return ::CreateFileA(readme.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  };
  const struct {
    const char* what;
    std::function<HANDLE()> take;
    bool quiet;
    int code;  // 0: every file new; 1: refused, every file old
  } cases[] = {{"unattended, cannot be moved aside", blockAside, true, 1},
               {"a user's, cannot be moved aside", blockAside, false, 1},
               {"held open, sharing", holdOpen, true, 0}};
  for (const auto& c : cases) {
    RemoveTree(target_);
    ASSERT_TRUE(::CreateDirectoryA(target_.c_str(), nullptr));
    for (const char* name : {"notes.txt", "readme.txt", "later.txt"}) WriteBytes(target_ + "\\" + name, old);
    const HANDLE held = c.take();
    std::string errors;
    if (c.quiet) {
      EXPECT_EQ(RunUnattended(setup, errors), c.code) << c.what;
      EXPECT_EQ(errors, c.code ? "Install error: " + refusal + "\r\n" : "") << c.what;
    } else {
      EXPECT_EQ(RunInstaller(setup, "",
                             {{"End User License Agreement", IDOK},
                              {"Vireldan installation options", IDOK},
                              {"Destination already exists!", IDOK},
                              {"Install error", IDOK, 0, "", refusal}}),
                c.code)
          << c.what;
    }
    if (held != INVALID_HANDLE_VALUE) ::CloseHandle(held);
    for (const char* name : {"notes.txt", "readme.txt", "later.txt"}) {
      const std::string path = target_ + "\\" + name;
      EXPECT_TRUE(ReadBytes(path) == (c.code ? old : text)) << c.what << ": " << name;
      EXPECT_FALSE(Exists(path + ".partial")) << c.what << ": " << name;
      if (path != readme) {
        EXPECT_FALSE(Exists(path + ".replaced")) << c.what << ": " << name;
      }
    }
  }
}

TEST_F(SetupTest, WhileVireldanRunsSetupAndUninstallChangeNothingAndSayItMustBeClosed) {
  ASSERT_EQ(RunInstaller(setup_, "-quiet"), 0);
  // Setup places the read-me before the program's files: a replaced one would show here.
  const std::string readme = target_ + "\\readme.txt";
  const std::vector<uint8_t> old = {'o', 'l', 'd'};
  WriteBytes(readme, old);
  InstalledVireldan running(target_);
  ASSERT_TRUE(running.ShowsItsFrame());

  // Unattended: no window waits, and the refusal is told on standard error.
  std::string errors;
  EXPECT_EQ(RunUnattended(setup_, errors), 1);
  EXPECT_EQ(errors, "Install error: Cannot replace " + target_ +
                        "\\ravelight.dll\nIt is in use: Vireldan must be closed before it is installed again.\n\n"
                        "Please close Vireldan and run the installation again\r\n");
  const std::string uninstaller = "\"" + target_ + "\\uninstall.exe\"";
  EXPECT_EQ(RunCommand(uninstaller, {{"Vireldan uninstall", IDOK, 0, "",
                                      "Vireldan must be closed before it is removed: these of its files are in use:\n"
                                      "    ravelight.dll\n    Vireldan.exe\n\nClose Vireldan and run the uninstaller again."}}),
            2);
  EXPECT_EQ(RunCommand(uninstaller + " -quiet"), 2);

  EXPECT_TRUE(ReadBytes(readme) == old);
  for (const auto& [name, source] : PayloadSources()) EXPECT_TRUE(Exists(target_ + "\\" + name)) << name;
  for (const Link& link : Links()) EXPECT_TRUE(Exists(link.path)) << link.path;
  EXPECT_NE(RegistryText(HKEY_LOCAL_MACHINE, kUninstallKey, "UninstallString"), "<missing>");

  // Closed, it has written its key tree beside itself; unattended, that stays, and so the folder.
  running.Close();
  const std::vector<uint8_t> keyTree = ReadBytes(target_ + "\\startup.iif");
  ASSERT_FALSE(keyTree.empty());
  EXPECT_EQ(RunCommand(uninstaller + " -quiet"), 0);
  EXPECT_FALSE(Exists(target_ + "\\Vireldan.exe"));
  EXPECT_TRUE(ReadBytes(target_ + "\\startup.iif") == keyTree);
}

}  // namespace
