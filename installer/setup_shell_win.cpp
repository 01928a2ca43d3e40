/*
 * Shell and file helpers used across the installer: joining and normalising paths, finding special
 * folders, reading whole files, testing whether a file is in use, and writing and reading
 * shortcuts through the shell link COM object. The shortcut functions create COM objects, so COM
 * must be initialised on the calling thread.
 */
#include "setup_shell_win.h"

#include <shlobj.h>

std::string JoinPath(const std::string& a, const std::string& b) { return a + "\\" + b; }

bool GetSpecialFolderPath(int csidl, std::string& path) {
  LPITEMIDLIST location = nullptr;
  // The shell allocates the item list; it is freed with CoTaskMemFree once the path has been read.
  if (FAILED(::SHGetSpecialFolderLocation(nullptr, csidl, &location)) || !location) return false;
  char buffer[MAX_PATH] = {};
  // A folder with no file-system path gives false and leaves path unchanged.
  const bool found = ::SHGetPathFromIDListA(location, buffer) && buffer[0];
  ::CoTaskMemFree(location);
  if (found) path = buffer;
  return found;
}

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes) {
  // Sharing read, write and delete lets the installer read its own program file while that program
  // is running.
  const HANDLE file = ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size = {};
  // Sizes of 2 GiB and above are refused, so the whole file fits in the single ReadFile call
  // below, whose count is a DWORD.
  bool read = ::GetFileSizeEx(file, &size) && size.QuadPart < (LONGLONG(1) << 31);
  if (read) {
    bytes.resize(size_t(size.QuadPart));
    DWORD got = 0;
    // An empty file counts as read, with no bytes.
    read = bytes.empty() ||
           (::ReadFile(file, bytes.data(), DWORD(bytes.size()), &got, nullptr) && got == bytes.size());
  }
  ::CloseHandle(file);
  return read;
}

bool FileIsInUse(const std::string& path) {
  // Asking for delete access alone is not enough: a loaded DLL grants it and refuses only the
  // delete itself, so write access is asked for too, with every kind of sharing allowed.
  const HANDLE file = ::CreateFileA(path.c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file != INVALID_HANDLE_VALUE) {
    ::CloseHandle(file);
    return false;
  }
  const DWORD error = ::GetLastError();
  // Any failure other than a missing file or folder, such as a sharing violation or denied access,
  // counts as in use.
  return error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND;
}

std::string NormalisedPath(const std::string& path) {
  char full[MAX_PATH] = {};
  const DWORD length = ::GetFullPathNameA(path.c_str(), MAX_PATH, full, nullptr);
  // GetFullPathNameA returns the needed size when the buffer is too small, so a result of MAX_PATH
  // or more falls back to the path as given.
  std::string result = length && length < MAX_PATH ? full : path;
  while (result.size() > 3 && (result.back() == '\\' || result.back() == '/')) result.pop_back();
  return result;
}

bool CreateShellLink(const std::string& target, const std::string& folder, const std::string& linkName,
                        const std::string& description) {
  // No separator is added here, so folder must end with one.
  const std::string linkPath = folder + linkName;
  ::DeleteFileA(linkPath.c_str());
  IShellLinkA* link = nullptr;
  HRESULT result =
      ::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA, reinterpret_cast<void**>(&link));
  // With no link object there is nothing to release and no file has been written.
  if (FAILED(result)) return true;
  link->SetPath(target.c_str());
  link->SetDescription(description.c_str());
  IPersistFile* file = nullptr;
  result = link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file));
  if (SUCCEEDED(result)) {
    WCHAR widePath[MAX_PATH] = {};
    result = ::MultiByteToWideChar(CP_ACP, 0, linkPath.c_str(), -1, widePath, MAX_PATH) ? file->Save(widePath, TRUE)
                                                                                        : E_INVALIDARG;
    file->Release();
  }
  link->Release();
  return SUCCEEDED(result);
}

std::string ShellLinkTarget(const std::string& linkPath) {
  IShellLinkA* link = nullptr;
  if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                reinterpret_cast<void**>(&link))))
    return "";
  char target[MAX_PATH] = {};
  IPersistFile* file = nullptr;
  WCHAR widePath[MAX_PATH] = {};
  if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
    if (::MultiByteToWideChar(CP_ACP, 0, linkPath.c_str(), -1, widePath, MAX_PATH) &&
        SUCCEEDED(file->Load(widePath, STGM_READ)))
      link->GetPath(target, MAX_PATH, nullptr, 0);
    file->Release();
  }
  link->Release();
  // The buffer stays zeroed when loading fails, so the result is then empty.
  return target;
}
