/*
 * Turns the selected items into an index picture. Each item's thumbnail size and name go into two
 * lists that run parallel to items, and LayOutIndexSheet places them. The sheet is drawn into a
 * 24-bit DIB section selected into a memory DC, then copied into picture. The image map text is
 * built from the same places and names. Items without a usable thumbnail are marked not loaded, so
 * the layout passes over them. On failure the function returns false and leaves map as it was.
 */
#include "index_sheet_drawing.h"

#include <windows.h>

#include "Cimage.h"
#include "device_context.h"
#include "index_image_map.h"
#include "index_sheet_layout.h"

namespace {

constexpr int kCaptionFontHeight = 14;
constexpr int kTitleFontHeight = 16;
// 500 is the GDI weight between normal (400) and bold (700).
constexpr int kFontWeight = 500;

// A thumbnail counts only when it exists, loaded without error and has a positive size. The same
// test sets the layout's loaded flag and answers AnyIndexThumbnail, so every placed item has a
// thumbnail to draw.
bool HasThumbnail(const IndexSheetItem& item) {
  return item.thumbnail && !item.thumbnail->m_loadError && item.thumbnail->m_width > 0 &&
         item.thumbnail->m_height > 0;
}

// A positive height asks GDI for that cell height in pixels. The caller owns the font; here each
// one is held by a GdiObject.
HFONT CreateArial(int height) {
  return ::CreateFontA(height, 0, 0, 0, kFontWeight, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "arial");
}

// The user's names and title are shown as written: "&" is a character, not a mnemonic mark.
void DrawBoxText(HDC dc, const std::string& text, RECT box, UINT flags) {
  ::DrawTextA(dc, text.c_str(), int(text.size()), &box, flags | DT_NOPREFIX);
}

// The enabled caption lines under a thumbnail whose left edge is x, from the baseline down.
void DrawCaptions(HDC dc, const CAppSettings::CreateIndex& settings, int edge, const IndexSheetItem& item, int x,
                  int baseline) {
  // Disabled captions are null and skipped, so the enabled ones close up in the fixed order name,
  // date, size.
  const std::string* lines[] = {settings.name ? &item.name : nullptr, settings.date ? &item.dateText : nullptr,
                                settings.size ? &item.sizeText : nullptr};
  int top = baseline;
  for (const std::string* line : lines) {
    if (!line) continue;
    // The box is kIndexCaptionBox (16) high but each line advances only kIndexCaptionLine (15), so
    // neighbouring boxes overlap by a row, and DT_BOTTOM sets the text on each box's lower edge.
    // For example, at baseline 100 with name and size on, the boxes are 100..116 and 115..131.
    DrawBoxText(dc, *line, {x, top, x + edge, top + kIndexCaptionBox}, DT_SINGLELINE | DT_BOTTOM);
    top += kIndexCaptionLine;
  }
}

}  // namespace

// An empty list, or one where no item has a usable thumbnail, gives false.
bool AnyIndexThumbnail(const std::vector<IndexSheetItem>& items) {
  for (const IndexSheetItem& item : items)
    if (HasThumbnail(item)) return true;
  return false;
}

bool DrawIndexSheet(const CAppSettings::CreateIndex& settings, int edge, const std::string& title,
                    const std::vector<IndexSheetItem>& items, Cimage& picture, std::string& map) {
  // Index i of thumbs and names is item i, so place.item indexes all three lists.
  std::vector<IndexThumb> thumbs;
  std::vector<std::string> names;
  for (const IndexSheetItem& item : items) {
    const bool loaded = HasThumbnail(item);
    // Unloaded items report a 0 by 0 size.
    thumbs.push_back({loaded, loaded ? item.thumbnail->m_width : 0, loaded ? item.thumbnail->m_height : 0});
    names.push_back(item.name);
  }
  const IndexSheetLayout layout = LayOutIndexSheet(settings, edge, thumbs);

  // The surface is only as high as the picture is cut to: everything drawn below the cut would
  // be cut away, and a grid of empty rows would cost memory for nothing.
  ClientDC screen(nullptr);
  MemoryDC surface(screen.get());
  BITMAPINFO header = {};
  header.bmiHeader.biSize = sizeof header.bmiHeader;
  header.bmiHeader.biWidth = layout.width;
  // A negative height makes the DIB top-down: row 0 is the top, as in the layout's coordinates.
  header.bmiHeader.biHeight = -layout.height;
  header.bmiHeader.biPlanes = 1;
  header.bmiHeader.biBitCount = 24;
  header.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  GdiObject<HBITMAP> bitmap(
      layout.height > 0 ? ::CreateDIBSection(screen.get(), &header, DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr);
  if (!surface.get() || !bitmap.get()) {
    // On failure the picture is emptied and flagged with m_loadError, the same flag that is
    // checked after FromDC.
    picture.DeleteImage();
    picture.m_loadError = 1;
    return false;
  }
  {
    // The bitmap stays selected only inside this block, which lies within the lifetime of bitmap.
    SelectedObject useBitmap(surface.get(), bitmap.get());
    const HDC dc = surface.get();
    GdiObject<HBRUSH> background(::CreateSolidBrush(COLORREF(settings.color)));
    const RECT all = {0, 0, layout.width, layout.height};
    ::FillRect(dc, &all, background.get());
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, COLORREF(settings.fgcolor));

    GdiObject<HFONT> captionFont(CreateArial(kCaptionFontHeight));
    {
      SelectedObject useFont(dc, captionFont.get());
      for (const IndexPlace& place : layout.places) {
        // Only loaded items are placed, so item.thumbnail is not null here.
        const IndexSheetItem& item = items[place.item];
        // The thumbnail's top is baseline minus its height, which puts its last row at baseline -
        // 1.
        item.thumbnail->DisplayImage(dc, place.x, place.baseline - place.height);
        DrawCaptions(dc, settings, edge, item, place.x, place.baseline);
      }
    }
    if (settings.title) {
      GdiObject<HFONT> titleFont(CreateArial(kTitleFontHeight));
      SelectedObject useFont(dc, titleFont.get());
      // The title is centred on one line in the top band, kIndexTitleBand (20) high and the full
      // width.
      DrawBoxText(dc, title, {0, 0, layout.width, kIndexTitleBand}, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    ::GdiFlush();
    // GdiFlush before this makes any batched drawing reach the DIB's bits before the picture reads
    // the DC.
    picture.FromDC(dc, layout.width, layout.height);
  }
  if (picture.m_loadError) return false;
  // The map is written only after a successful copy.
  map = IndexImageMap(layout.places, names);
  return true;
}
