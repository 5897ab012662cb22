// System cursors and cursors made from monochrome bit planes.

#include "ui/windows/ui_cursor.h"

#include <QBitmap>
#include <QImage>
#include <map>

#include "ui/windows/ui_internal.h"
#include "ui/windows/ui_sys.h"

namespace ui {
namespace {

// The leftmost pixel is the highest bit of its byte: x = 10 reads byte 1 of the row, shifted right
// by 7 - 2 = 5.
bool PlaneBit(const uint8_t* plane, int row_bytes, int x, int y) {
  return (plane[y * row_bytes + x / 8] >> (7 - x % 8)) & 1;
}

// Checked before the map is touched, so an unknown id neither leaves an empty slot there nor
// reaches CursorShapeOf.
bool KnownCursor(int id) {
  switch (id) {
    case IDC_ARROW:
    case IDC_IBEAM:
    case IDC_WAIT:
    case IDC_CROSS:
    case IDC_SIZEWE:
    case IDC_SIZENS:
    case IDC_SIZEALL:
    case IDC_NO:
    case IDC_HAND: return true;
    default: return false;
  }
}

}  // namespace

CUiCursor::CUiCursor(std::unique_ptr<UiCursorImpl> impl) : impl_(std::move(impl)) {}
CUiCursor::~CUiCursor() = default;

int CUiCursor::Id() const { return impl_->id; }

const CUiCursor* UiSys::LoadCursor(int id) {
  if (!KnownCursor(id)) return nullptr;
  // Made on first use (never in a static initialiser) and kept for good,
  // as system cursors are never destroyed.
  static auto* loaded = new std::map<int, std::unique_ptr<CUiCursor>>;
  // Indexing makes an empty slot on the first request, filled below. Later requests for the id get
  // the same object, whose address stays put as the map grows.
  std::unique_ptr<CUiCursor>& slot = (*loaded)[id];
  if (slot == nullptr) {
    auto impl = std::make_unique<UiCursorImpl>();
    impl->id = id;
    impl->cursor = QCursor(CursorShapeOf(id));
    slot = std::make_unique<CUiCursor>(std::move(impl));
  }
  return slot.get();
}

std::unique_ptr<CUiCursor> UiSys::CreateMonoCursor(int hot_x, int hot_y, int width, int height,
                                                   const uint8_t* and_plane, const uint8_t* xor_plane) {
  // The planes carry no length, so the caller must supply row_bytes * height bytes in each.
  if (width < 1 || width > 256 || height < 1 || height > 256 || and_plane == nullptr || xor_plane == nullptr)
    return nullptr;
  // Rows are padded to whole 16-bit words: a width of 16 gives 2 bytes, a width of 17 gives 32 /
  // 16 * 2 = 4.
  int row_bytes = (width + 15) / 16 * 2;
  // The toolkit's pair: bitmap 1 with mask 1 is black, 0 with 1 white,
  // 0 with 0 clear, 1 with 0 inverted.
  QImage bitmap(width, height, QImage::Format_Mono);
  QImage mask(width, height, QImage::Format_Mono);
  // setPixel below writes table indexes, not colours. With black at index 1, a written 1 becomes a
  // set bit of the QBitmap; the opposite table would turn both planes round.
  for (QImage* plane : {&bitmap, &mask}) plane->setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      bool and_bit = PlaneBit(and_plane, row_bytes, x, y);
      bool xor_bit = PlaneBit(xor_plane, row_bytes, x, y);
      // As (and, xor) pairs: (0, 0) gives bitmap 1, mask 1, black; (0, 1) gives 0, 1, white; (1,
      // 0) gives 0, 0, clear; (1, 1) gives 1, 0, inverted.
      bitmap.setPixel(x, y, and_bit == xor_bit ? 1 : 0);
      mask.setPixel(x, y, and_bit ? 0 : 1);
    }
  }
  auto impl = std::make_unique<UiCursorImpl>();
  impl->cursor = QCursor(QBitmap::fromImage(bitmap), QBitmap::fromImage(mask), hot_x, hot_y);
  return std::make_unique<CUiCursor>(std::move(impl));
}

}  // namespace ui
