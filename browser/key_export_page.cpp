/*
 * Builds the key export page as text in three steps: a start with the folder, one section per key,
 * and an end. It also holds the path helpers that give each hit its name below the folder and its
 * link from the page. A link is relative when the page folder and the file share the same root
 * parts, compared part by part without regard to case. Otherwise it is an absolute file URL.
 */
#include "key_export_page.h"

#include <vector>

#include "ascii_text.h"
#include "html_text.h"
#include "path_separators.h"

namespace {

bool IsSeparator(char c) { return platform::IsPathSeparator(c, '\\'); }

// Splits a path on either separator. Runs of separators and a trailing separator give no empty
// parts: "C:\a\\b\" gives {"C:", "a", "b"}, and an empty path gives {}.
std::vector<std::string> PathParts(const std::string& path) {
  std::vector<std::string> parts(1);
  for (char c : path) {
    if (!IsSeparator(c))
      parts.back() += c;
    else if (!parts.back().empty())
      parts.emplace_back();
  }
  if (parts.back().empty()) parts.pop_back();
  return parts;
}

// The leading parts that name the volume: "C:", or the server and share of "\\server\share".
size_t RootParts(const std::string& path) {
  // "\\srv\share\x" has 2 root parts (server and share); "C:\x" has 1 (the drive).
  return path.size() > 1 && IsSeparator(path[0]) && IsSeparator(path[1]) ? 2 : 1;
}

// Windows names a file whatever the case of its letters.
bool SameName(const std::string& a, const std::string& b) { return platform::AsciiUpper(a) == platform::AsciiUpper(b); }

std::string FileUrl(const std::string& path) {
  const bool drive = path.size() > 1 && path[1] == ':';
  return drive ? "file:///" + path.substr(0, 2) + UrlPath(path.substr(2)) : "file:" + UrlPath(path);
}

}  // namespace

std::string KeyExportPageStart(const std::string& folder) {
  return "<HTML>\n<HEAD>\n</HEAD>\n<BODY>\n<H3>" + HtmlText(folder) + "</H3>\n\n";
}

std::string KeyExportSection(const std::string& keyPath, const std::vector<KeyExportHit>& hits) {
  std::string text = "<B>" + HtmlText(keyPath) + "</B><BR>\n<UL>\n";
  for (const KeyExportHit& hit : hits) {
    // The link goes in as it is given; only the shown name and annotation are escaped.
    text += "<LI><A href =\"" + hit.link + "\">" + HtmlText(hit.relativePath) + "</A>";
    if (!hit.annotation.empty()) text += " " + HtmlText(hit.annotation) + " ";
    text += "</LI>\n";
  }
  return text + "</UL>\n";
}

std::string KeyExportPageEnd() { return "</BODY>\n</HTML>\n"; }

std::string PathBelowFolder(const std::string& folder, const std::string& path) {
  const std::string base = platform::WithoutTrailingSeparators(folder, '\\');
  // The path must go on past the separator, so a path equal to the folder (with or without the
  // separator) comes back whole. The prefix match is exact in case. Example: folder "C:\pics\" and
  // path "C:\pics\a\b.jpg" give "a\b.jpg".
  const bool below = path.size() > base.size() + 1 && path.compare(0, base.size(), base) == 0 &&
                     (path[base.size()] == '\\' || path[base.size()] == '/');
  return below ? path.substr(base.size() + 1) : path;
}

std::string LinkFromPage(const std::string& pageFolder, const std::string& path) {
  const std::vector<std::string> from = PathParts(pageFolder), to = PathParts(path);
  const size_t root = RootParts(path);
  size_t common = 0;
  while (common < from.size() && common < to.size() && SameName(from[common], to[common])) ++common;
  // A drive path against a UNC path, or paths that differ within the root (another drive or
  // share), get an absolute link.
  if (RootParts(pageFolder) != root || common < root) return FileUrl(path);
  std::string link;
  // One "../" for each part of the page folder that is not shared. Example: page "C:\docs", file
  // "C:\pics\a.jpg": common is 1, giving "../", then the parts "pics" and "a.jpg" through UrlPath,
  // joined by "/".
  for (size_t up = common; up < from.size(); ++up) link += "../";
  for (size_t down = common; down < to.size(); ++down) link += (down > common ? "/" : "") + UrlPath(to[down]);
  return link;
}
