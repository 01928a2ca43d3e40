/*
 * Prints a batch of picture files onto printer pages laid out as a grid of cells, with optional
 * frame lines and caption text in each cell. RunBatchPrintJob checks the job claim, the files, the
 * printer context and its capabilities, and plans all cells up front. It then walks that plan in
 * order, opening a page at each page's first cell and closing it at the page's last cell.
 * PicturesAhead decodes the next few files on worker threads while the current picture prints. It
 * hands each picture out at the file's first copy, and the later copies reuse it. TextArea stacks
 * caption lines down a cell, and DrawFrames draws the grid from the layout's offsets and cell
 * sizes.
 */
#include "batch_print_job.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <memory>

#include "Cimage.h"
#include "app.h"
#include "batch_print_layout.h"
#include "batch_print_picture.h"
#include "com_scope.h"
#include "device_context.h"
#include "file_system.h"
#include "file_time_text.h"
#include "message_loop.h"
#include "print_job_claim.h"
#include "printer_caps.h"
#include "progress_window.h"
#include "worker_thread.h"

namespace {

void Tell(HWND owner, const char* text) { ::MessageBoxA(owner, text, MessageCaption(), MB_OK); }

void Line(HDC dc, int x1, int y1, int x2, int y2) {
  ::MoveToEx(dc, x1, y1, nullptr);
  ::LineTo(dc, x2, y2);
}

// The grid's frame lines, solid or as dashes a sixteenth of an inch long.
void DrawFrames(HDC dc, const CAppSettings::BatchPrint& p, const BatchPrinterCaps& caps) {
  const int top = LayoutToDevice(p.rowoffset, caps.dpiY, caps.offsetY);
  // Positions are summed in 64 bits and capped at INT32_MAX, so a large row count or cell height
  // cannot wrap before the conversion; rowoffset 100 with 3 rows of height 500 gives a bottom of
  // 1600 in layout units.
  const int bottom = LayoutToDevice(int(std::min<int64_t>(INT32_MAX, p.rowoffset + int64_t(p.rows) * p.colheight)),
                                    caps.dpiY, caps.offsetY);
  const int left = LayoutToDevice(p.coloffset, caps.dpiX, caps.offsetX);
  const int right = LayoutToDevice(int(std::min<int64_t>(INT32_MAX, p.coloffset + int64_t(p.cols) * p.colwidth)),
                                   caps.dpiX, caps.offsetX);
  // The loop runs to cols inclusive, because n columns need n + 1 vertical lines; at 600 dpi a
  // dash is 600 / 16 = 37 device units after integer division.
  for (int c = 0; c <= p.cols; ++c) {
    const int x = LayoutToDevice(int(std::min<int64_t>(INT32_MAX, p.coloffset + int64_t(c) * p.colwidth)), caps.dpiX,
                                 caps.offsetX);
    if (!p.dotted) Line(dc, x, top, x, bottom);
    else
      for (const auto& dash : DottedLineDashes(top, bottom, caps.dpiY / 16)) Line(dc, x, dash.first, x, dash.second);
  }
  for (int r = 0; r <= p.rows; ++r) {
    const int y = LayoutToDevice(int(std::min<int64_t>(INT32_MAX, p.rowoffset + int64_t(r) * p.colheight)), caps.dpiY,
                                 caps.offsetY);
    if (!p.dotted) Line(dc, left, y, right, y);
    else
      for (const auto& dash : DottedLineDashes(left, right, caps.dpiX / 16)) Line(dc, dash.first, y, dash.second, y);
  }
}

// The pictures of the job in the order they print, each made ready on a thread of its own while
// the printer driver takes the one before: decoding and printing overlap. Decoding a photograph
// takes longer than printing its cell, so the next few files are decoded at once, each on its
// own thread.
class PicturesAhead {
 public:
  PicturesAhead(const BatchPrintRequest& request, const CAppSettings::BatchPrint& print, const BatchPrinterCaps& caps,
                const std::vector<BatchCell>& cells)
      : request_(request), print_(print), caps_(caps), cells_(cells) {}
  PicturesAhead(const PicturesAhead&) = delete;
  PicturesAhead& operator=(const PicturesAhead&) = delete;
  // The workers write into pictures owned here and call Prepare through this object, so every
  // thread must end before the members go; a cancelled job still waits here for the decodes under
  // way.
  ~PicturesAhead() {
    for (Pending& pending : ahead_)
      if (pending.thread) pending.thread->Wait();
  }

  // The picture of cells[index], a file's first cell, kept until the next Take.
  CellPicture& Take(size_t index) {
    // Started pictures are matched only at the front of the queue, so Take relies on being called
    // for each file's first cell in rising order; an index with no matching entry gets a fresh
    // picture prepared on the calling thread.
    StartFrom(index);
    Pending taken;
    if (!ahead_.empty() && ahead_.front().index == index) {
      taken = std::move(ahead_.front());
      ahead_.pop_front();
    }
    // Waiting before use keeps the caller from reading a picture that its worker is still writing.
    if (taken.thread) taken.thread->Wait();
    if (!taken.picture) taken.picture = std::make_unique<CellPicture>();
    if (!taken.thread) Prepare(index, *taken.picture);  // no thread could be made for it
    // The picture is kept in current_ because the print loop goes on using this reference for the
    // file's later copies, until the next Take replaces it.
    current_ = std::move(taken.picture);
    // Refilling after the pop keeps kAhead decodes running while this picture prints.
    StartFrom(index + 1);
    return *current_;
  }

 private:
  static constexpr size_t kAhead = 3;  // files being decoded at once

  struct Pending {
    size_t index = 0;
    std::unique_ptr<CellPicture> picture;
    std::unique_ptr<WorkerThread> thread;  // none: prepared when taken
  };

  void Prepare(size_t index, CellPicture& into) const {
    const BatchCell& at = cells_[index];
    const DeviceRect area = BatchCellArea(print_, caps_, at.column, at.row, false);
    PrepareCellPicture(into, request_.files[size_t(at.file)], area.Width(), area.Height(), print_.upright != 0,
                       print_.overfill != 0);
  }

  // Starts the files' first cells from index on, each once, until kAhead are under way.
  void StartFrom(size_t index) {
    // next_ only grows, so no cell is started twice, and it jumps forward to index when Take asks
    // for a cell beyond it.
    size_t& k = next_;
    k = std::max(k, index);
    for (; ahead_.size() < kAhead && k < cells_.size(); ++k) {
      // Blank cells and later copies start no decode, since copies reuse the picture of the file's
      // first cell.
      if (cells_[k].file < 0 || cells_[k].copy != 0) continue;
      Pending pending;
      pending.index = k;
      pending.picture = std::make_unique<CellPicture>();
      pending.thread = std::make_unique<WorkerThread>();
      // The raw pointer stays valid while Pending is moved into and within the deque, because the
      // CellPicture lives on the heap behind its unique_ptr.
      CellPicture* into = pending.picture.get();
      const bool started = pending.thread->Start([this, k, into] {
        const ComScope com;  // shortcuts are resolved through the shell
        Prepare(k, *into);
      });
      // A thread that failed to start is still queued, without its thread, so that Take prepares
      // that picture itself.
      if (!started) pending.thread.reset();
      ahead_.push_back(std::move(pending));
    }
  }

  const BatchPrintRequest& request_;
  const CAppSettings::BatchPrint& print_;
  const BatchPrinterCaps& caps_;
  const std::vector<BatchCell>& cells_;
  std::deque<Pending> ahead_;
  size_t next_ = 0;  // the first cell not yet started
  std::unique_ptr<CellPicture> current_;
};

// The text lines of a cell, each only while a whole line still fits above the area's bottom.
class TextArea {
 public:
  TextArea(HDC dc, const DeviceRect& area, int lineHeight) : dc_(dc), area_(area), lineHeight_(lineHeight) {
    y_ = area.top;
  }
  // With top 0, bottom 100 and line height 30, lines print at 0, 30 and 60; at 90 the test 90 < 70
  // fails.
  bool HasRoom() const { return y_ < area_.bottom - lineHeight_; }
  void Print(std::string text) {
    // FitTextToWidth gets a test that measures a candidate string in the selected font against the
    // area's width.
    FitTextToWidth(text, [this](const std::string& t) {
      SIZE size = {};
      ::GetTextExtentPoint32A(dc_, t.c_str(), int(t.size()), &size);
      return size.cx <= area_.Width();
    });
    ::TextOutA(dc_, area_.left, y_, text.c_str(), int(text.size()));
    y_ += lineHeight_;
  }
  void PrintIfRoom(const std::string& text) {
    if (HasRoom()) Print(text);
  }
  // Every line of a text, once there was room for its first.
  void PrintLines(const std::string& text) {
    if (!HasRoom()) return;
    for (const std::string& line : TextLines(text)) Print(line);
  }

 private:
  HDC dc_;
  DeviceRect area_;
  int lineHeight_;
  int y_ = 0;
};

void PrintCaptions(HDC dc, const BatchPrintRequest& request, const CAppSettings::BatchPrint& p,
                   const CellPicture& cell, const DeviceRect& area, int lineHeight) {
  ::SetTextColor(dc, COLORREF(p.bp_txtcolor));
  platform::FileStamp stamp;
  const bool found = platform::FindFileStamp(cell.path, &stamp);
  TextArea text(dc, area, lineHeight);
  // Lines come in a fixed order (name or full path, date, size, annotation, static text), and each
  // is dropped once the area is full.
  if (p.bp_names) text.PrintIfRoom(p.bp_paths ? cell.path : platform::FileNameOf(cell.path));
  if (p.bp_dates && found) {
    // FILETIME takes the 64-bit stamp as its low and high 32-bit halves.
    FILETIME time = {DWORD(stamp.lastWrite), DWORD(stamp.lastWrite >> 32)};
    text.PrintIfRoom(FormatFileTime(time));
  }
  if (p.bp_sizes) text.PrintIfRoom(BatchSizeCaption(int64_t(stamp.size), cell.captionWidth, cell.captionHeight));
  if (p.bp_annots && request.annotation) {
    const std::string annotation = request.annotation(cell.path);
    if (!annotation.empty()) text.PrintLines(annotation);
  }
  if (p.bp_static) text.PrintLines(p.bp_string);
}

struct GdiObjectDeleter {
  void operator()(HGDIOBJ object) const { ::DeleteObject(object); }
};

}  // namespace

BatchPrintEnd RunBatchPrintJob(const BatchPrintRequest& request, CAppSettings::BatchPrint& print) {
  // The claim lives for the whole function; without it the job ends before touching the printer.
  const PrintJobClaim claim;
  if (!claim.Held()) {
    Tell(request.owner, kPrintJobRunningText);
    return BatchPrintEnd::kNotStarted;
  }
  // Copies are clamped to 1..kMaxBatchCopies before the cell plan and the progress total use them.
  print.copies = std::clamp(print.copies, 1, kMaxBatchCopies);
  if (request.files.empty()) {
    Tell(request.owner, "Nothing to print...");
    return BatchPrintEnd::kNotStarted;
  }
  HDC dc = request.printer;
  if (!dc) {
    Tell(request.owner, "Error creating printer device context");
    return BatchPrintEnd::kNotStarted;
  }
  const BatchPrinterCaps caps = ReadBatchPrinterCaps(dc);
  const std::vector<BatchCell> cells =
      PlanBatchCells(int(request.files.size()), print.copies, request.skip, print.rows, print.cols);
  if (!caps.Known()) {
    Tell(request.owner, "Error loading printer capabilities...\nTry Print->Setup");
    return BatchPrintEnd::kNotStarted;
  }
  if (cells.empty()) {
    Tell(request.owner, "Nothing fits on a page of this layout.\nCheck the rows and columns of the Grid Setup.");
    return BatchPrintEnd::kNotStarted;
  }
  // EnableWindow returns zero when the window was enabled before the call, so only a window
  // disabled here is enabled again by finish.
  const bool ownerWasEnabled = request.owner && !::EnableWindow(request.owner, FALSE);
  // The font is deleted only when it leaves scope, after finish has put the old font back, so it
  // is never deleted while selected.
  std::unique_ptr<void, GdiObjectDeleter> font(::CreateFontA(
      BatchFontHeight(print.bp_points, caps.dpiY), 0, 0, 0, 500, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_MODERN, print.bp_font.c_str()));
  const HGDIOBJ oldFont = ::SelectObject(dc, font.get());
  ::SetMapMode(dc, MM_TEXT);
  ::SetStretchBltMode(dc, COLORONCOLOR);
  ::SetBkMode(dc, TRANSPARENT);
  // The height of a capital T in the new font serves as the caption line height.
  SIZE letter = {};
  ::GetTextExtentPoint32A(dc, "T", 1, &letter);
  const auto finish = [&] {
    ::SelectObject(dc, oldFont);
    if (ownerWasEnabled) ::EnableWindow(request.owner, TRUE);
  };
  DOCINFOA document = {};
  document.cbSize = sizeof document;
  document.lpszDocName = "Vireldan Batch Print";
  if (::StartDocA(dc, &document) <= 0) {
    finish();
    Tell(request.owner, "Error setting up printer");
    return BatchPrintEnd::kNotStarted;
  }
  CProgressWnd progress(request.owner, false);
  progress.SetPos(0, 100);
  progress.SetLines("Vireldan Batch Print", "Initializing...");
  MessageLoop::DispatchWaiting();
  // total counts every printed copy, the same unit in which printed advances.
  const int total = int(request.files.size()) * print.copies;
  const int pages = cells.back().page;
  g_bCancel = 0;
  // cell is set at each file's first copy and reused by the cells of its later copies, which must
  // come after it in the plan.
  CellPicture* cell = nullptr;
  PicturesAhead ahead(request, print, caps, cells);
  int printed = 0;
  bool pageOpen = false;
  CDC printer(dc);
  for (size_t index = 0; index < cells.size(); ++index) {
    const BatchCell& at = cells[index];
    if (g_bCancel) break;
    if (at.column == 0 && at.row == 0) {
      char line[64];
      std::snprintf(line, sizeof line, "Page %i of %i", at.page, pages);
      progress.SetLine1(line);
      ::StartPage(dc);
      pageOpen = true;
      progress.SetPos(printed, total);
      progress.SetLine2("Grid...");
      if (print.framed || print.dotted) DrawFrames(dc, print, caps);
    }
    if (at.file >= 0) {
      // The picture uses the cell's image area (false), while the captions below use its text area
      // (true).
      const DeviceRect area = BatchCellArea(print, caps, at.column, at.row, false);
      if (at.copy == 0) {
        progress.SetLine2(request.files[size_t(at.file)].c_str());
        cell = &ahead.Take(index);
      }
      progress.SetPos(++printed, total);
      if (cell->fit.Prints())
        cell->picture.PrintImage(&printer, area.left + cell->fit.offsetX, area.top + cell->fit.offsetY,
                                 cell->fit.width, cell->fit.height);
      if (print.bp_dotext)
        PrintCaptions(dc, request, print, *cell, BatchCellArea(print, caps, at.column, at.row, true), letter.cy);
    }
    // The page closes at the grid's last cell; a final page that ends earlier, or one left open by
    // a cancel, is closed after the loop through pageOpen.
    if (at.column == print.cols - 1 && at.row == print.rows - 1) {
      ::EndPage(dc);
      pageOpen = false;
    }
  }
  if (pageOpen) ::EndPage(dc);
  const bool cancelled = g_bCancel != 0;
  // A cancelled job is aborted, so its pages are discarded rather than printed as a partial
  // document.
  if (cancelled)
    ::AbortDoc(dc);
  else
    ::EndDoc(dc);
  // finish runs before the progress window closes; at return the PicturesAhead destructor still
  // waits for any decodes under way.
  finish();
  progress.Close();
  return cancelled ? BatchPrintEnd::kCancelled : BatchPrintEnd::kPrinted;
}
