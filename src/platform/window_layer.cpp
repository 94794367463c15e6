#include "platform/window_layer.h"

#include <algorithm>

namespace orvane {

namespace {

struct Window {
    bool open = false;
    WindowDesc desc;
    // The window's own cells, frame included, row-major over its rectangle.
    std::vector<Cell> cells;
    // 1-based cursor inside the text area. The column may be one past the
    // last column: the next character then wraps (line wrap on) or is
    // dropped (line wrap off).
    int cursorX = 1;
    int cursorY = 1;
    std::string topTitle;
    std::string bottomTitle;

    int Width() const { return desc.right - desc.left + 1; }
    int Height() const { return desc.bottom - desc.top + 1; }
    int Inset() const { return desc.framed ? 1 : 0; }
    int TextWidth() const { return std::max(0, Width() - 2 * Inset()); }
    int TextHeight() const { return std::max(0, Height() - 2 * Inset()); }
    std::uint8_t TextAttr() const { return MakeAttr(desc.textColour, desc.backColour); }
    std::uint8_t FrameAttr() const { return MakeAttr(desc.frameTextColour, desc.frameBackColour); }

    // Cell of the text area at 1-based (column, row); the caller checks bounds.
    Cell& TextCell(int column, int row) {
        return cells[static_cast<std::size_t>((row - 1 + Inset()) * Width() + column - 1 + Inset())];
    }
};

// Rectangles are kept on the screen and never inverted, so every window's
// cells can be composed without bounds checks.
void NormaliseRect(WindowDesc& d) {
    d.left = std::clamp(d.left, 0, kScreenColumns - 1);
    d.right = std::clamp(d.right, 0, kScreenColumns - 1);
    d.top = std::clamp(d.top, 0, kScreenRows - 1);
    d.bottom = std::clamp(d.bottom, 0, kScreenRows - 1);
    if (d.right < d.left) d.right = d.left;
    if (d.bottom < d.top) d.bottom = d.top;
}

void DrawTitle(Window& w, const std::string& title, int row) {
    if (title.empty() || w.Width() < 3) return;
    const int room = w.Width() - 2;
    const int length = std::min<int>(room, static_cast<int>(title.size()));
    const int start = 1 + (room - length) / 2;
    for (int i = 0; i < length; ++i) {
        Cell& c = w.cells[static_cast<std::size_t>(row * w.Width() + start + i)];
        c.ch = static_cast<std::uint8_t>(title[static_cast<std::size_t>(i)]);
        c.attr = w.FrameAttr();
    }
}

void DrawFrame(Window& w) {
    if (!w.desc.framed) return;
    const FrameChars& f = w.desc.frameChars;
    const int width = w.Width();
    const int height = w.Height();
    const std::uint8_t attr = w.FrameAttr();
    auto put = [&](int x, int y, std::uint8_t ch) {
        w.cells[static_cast<std::size_t>(y * width + x)] = Cell{ch, attr};
    };
    for (int x = 1; x < width - 1; ++x) {
        put(x, 0, f[1]);
        put(x, height - 1, f[6]);
    }
    for (int y = 1; y < height - 1; ++y) {
        put(0, y, f[3]);
        put(width - 1, y, f[4]);
    }
    put(0, 0, f[0]);
    put(width - 1, 0, f[2]);
    put(0, height - 1, f[5]);
    put(width - 1, height - 1, f[7]);
    DrawTitle(w, w.topTitle, 0);
    if (height > 1) DrawTitle(w, w.bottomTitle, height - 1);
}

void BlankTextArea(Window& w) {
    const Cell blank{' ', w.TextAttr()};
    for (int row = 1; row <= w.TextHeight(); ++row) {
        for (int column = 1; column <= w.TextWidth(); ++column) w.TextCell(column, row) = blank;
    }
}

void ScrollUp(Window& w) {
    const int width = w.TextWidth();
    for (int row = 1; row < w.TextHeight(); ++row) {
        for (int column = 1; column <= width; ++column) {
            w.TextCell(column, row) = w.TextCell(column, row + 1);
        }
    }
    const Cell blank{' ', w.TextAttr()};
    for (int column = 1; column <= width; ++column) w.TextCell(column, w.TextHeight()) = blank;
}

void NewLine(Window& w) {
    w.cursorX = 1;
    if (w.cursorY < w.TextHeight()) {
        ++w.cursorY;
    } else if (w.TextHeight() > 0) {
        ScrollUp(w);
    }
}

}  // namespace

struct WindowLayer::Impl {
    // Slot index is the handle; slot 0 is the root window. Closed slots are
    // reused (keeping their cell storage), so opening and closing windows in
    // steady state allocates nothing.
    std::vector<Window> windows;
    // Every open window except the root, bottom first. Hidden windows keep
    // their place until shown again.
    std::vector<WindowHandle> order;
    WindowHandle used = kRootWindow;
    Window scratch;

    mutable TextCells screen{};
    mutable bool dirty = true;

    Impl() {
        windows.resize(1);
        Window& root = windows[0];
        root.open = true;
        root.desc = WindowDesc{};
        root.cells.assign(kScreenCells, Cell{' ', root.TextAttr()});
        order.reserve(16);
    }

    bool Valid(WindowHandle h) const {
        return h >= 0 && h < static_cast<int>(windows.size()) && windows[static_cast<std::size_t>(h)].open;
    }
    Window& At(WindowHandle h) { return windows[static_cast<std::size_t>(h)]; }
    const Window& At(WindowHandle h) const { return windows[static_cast<std::size_t>(h)]; }
    Window& Used() { return At(used); }

    bool Shown(WindowHandle h) const { return h == kRootWindow || !At(h).desc.hidden; }

    void MarkDirtyIfShown(WindowHandle h) {
        if (Shown(h)) dirty = true;
    }

    WindowHandle Topmost() const {
        for (auto it = order.rbegin(); it != order.rend(); ++it) {
            if (!At(*it).desc.hidden) return *it;
        }
        return kRootWindow;
    }

    void RaiseToTop(WindowHandle h) {
        if (h == kRootWindow) return;  // the root always stays beneath all
        auto it = std::find(order.begin(), order.end(), h);
        if (it != order.end()) std::rotate(it, it + 1, order.end());
        At(h).desc.hidden = false;
        dirty = true;
    }

    void Compose() const {
        std::copy(At(kRootWindow).cells.begin(), At(kRootWindow).cells.end(), screen.begin());
        for (WindowHandle h : order) {
            const Window& w = At(h);
            if (w.desc.hidden) continue;
            const int width = w.Width();
            for (int y = 0; y < w.Height(); ++y) {
                const Cell* from = &w.cells[static_cast<std::size_t>(y * width)];
                Cell* to = &screen[static_cast<std::size_t>((w.desc.top + y) * kScreenColumns + w.desc.left)];
                std::copy(from, from + width, to);
            }
        }
        dirty = false;
    }

    // Writes one character at the cursor of the current window and advances.
    void Put(std::uint8_t ch) {
        Window& w = Used();
        if (w.TextWidth() == 0 || w.TextHeight() == 0) return;
        if (w.cursorX > w.TextWidth()) {
            if (!w.desc.lineWrap) return;
            NewLine(w);
        }
        w.TextCell(w.cursorX, w.cursorY) = Cell{ch, w.TextAttr()};
        ++w.cursorX;
        MarkDirtyIfShown(used);
    }
};

WindowLayer::WindowLayer() : impl_(std::make_unique<Impl>()) {}
WindowLayer::~WindowLayer() = default;

WindowHandle WindowLayer::Open(const WindowDesc& desc) {
    Impl& m = *impl_;
    WindowHandle h = kNoWindow;
    for (std::size_t i = 1; i < m.windows.size(); ++i) {
        if (!m.windows[i].open) {
            h = static_cast<WindowHandle>(i);
            break;
        }
    }
    if (h == kNoWindow) {
        h = static_cast<WindowHandle>(m.windows.size());
        m.windows.emplace_back();
    }
    Window& w = m.At(h);
    w.open = true;
    w.desc = desc;
    NormaliseRect(w.desc);
    w.topTitle.clear();
    w.bottomTitle.clear();
    w.cursorX = 1;
    w.cursorY = 1;
    w.cells.assign(static_cast<std::size_t>(w.Width() * w.Height()), Cell{' ', w.TextAttr()});
    DrawFrame(w);
    m.order.push_back(h);
    // A new window is the current output window, shown or not.
    m.used = h;
    m.MarkDirtyIfShown(h);
    return h;
}

void WindowLayer::Close(WindowHandle& handle) {
    Impl& m = *impl_;
    if (handle == kRootWindow || !m.Valid(handle)) {
        if (handle != kRootWindow) handle = kNoWindow;
        return;
    }
    m.MarkDirtyIfShown(handle);
    m.At(handle).open = false;
    m.order.erase(std::find(m.order.begin(), m.order.end(), handle));
    if (m.used == handle) m.used = m.Topmost();
    handle = kNoWindow;
}

void WindowLayer::Hide(WindowHandle handle) {
    Impl& m = *impl_;
    if (handle == kRootWindow || !m.Valid(handle)) return;
    Window& w = m.At(handle);
    if (!w.desc.hidden) {
        w.desc.hidden = true;
        m.dirty = true;
    }
    if (m.used == handle) m.used = m.Topmost();
}

void WindowLayer::PutOnTop(WindowHandle handle) {
    if (impl_->Valid(handle)) impl_->RaiseToTop(handle);
}

void WindowLayer::Use(WindowHandle handle) {
    Impl& m = *impl_;
    if (!m.Valid(handle)) return;
    m.RaiseToTop(handle);
    m.used = handle;
}

WindowHandle WindowLayer::TopWindow() const { return impl_->Topmost(); }

WindowHandle WindowLayer::UsedWindow() const { return impl_->used; }

void WindowLayer::Change(WindowHandle handle, int left, int top, int right, int bottom) {
    Impl& m = *impl_;
    if (handle == kRootWindow || !m.Valid(handle)) return;
    Window& w = m.At(handle);
    m.MarkDirtyIfShown(handle);  // the old area shows what lies beneath again

    // Keep the text that fits, anchored at the top-left of the text area.
    // The old cells move to a scratch window whose storage is kept for the
    // next change, so resizing the forms' window allocates nothing.
    Window& from = m.scratch;
    from.desc = w.desc;
    std::swap(from.cells, w.cells);
    w.desc.left = left;
    w.desc.top = top;
    w.desc.right = right;
    w.desc.bottom = bottom;
    NormaliseRect(w.desc);
    w.cells.assign(static_cast<std::size_t>(w.Width() * w.Height()), Cell{' ', w.TextAttr()});
    const int rows = std::min(from.TextHeight(), w.TextHeight());
    const int columns = std::min(from.TextWidth(), w.TextWidth());
    for (int row = 1; row <= rows; ++row) {
        for (int column = 1; column <= columns; ++column) {
            w.TextCell(column, row) = from.TextCell(column, row);
        }
    }
    DrawFrame(w);
    w.cursorX = std::clamp(w.cursorX, 1, std::max(1, w.TextWidth()));
    w.cursorY = std::clamp(w.cursorY, 1, std::max(1, w.TextHeight()));
    m.MarkDirtyIfShown(handle);
}

void WindowLayer::SetTitle(WindowHandle handle, std::string_view text, TitlePlacement placement) {
    Impl& m = *impl_;
    if (handle == kRootWindow || !m.Valid(handle)) return;
    Window& w = m.At(handle);
    (placement == TitlePlacement::TopCentre ? w.topTitle : w.bottomTitle).assign(text);
    DrawFrame(w);  // an older, longer title must not show around the new one
    m.MarkDirtyIfShown(handle);
}

WindowDesc WindowLayer::Description(WindowHandle handle) const {
    if (!impl_->Valid(handle)) return WindowDesc{};
    return impl_->At(handle).desc;
}

bool WindowLayer::IsShown(WindowHandle handle) const {
    return impl_->Valid(handle) && impl_->Shown(handle);
}

void WindowLayer::SetTextColour(std::uint8_t colour) { impl_->Used().desc.textColour = colour & 0x0F; }

void WindowLayer::SetBackColour(std::uint8_t colour) { impl_->Used().desc.backColour = colour & 0x0F; }

void WindowLayer::Clear() {
    Window& w = impl_->Used();
    BlankTextArea(w);
    w.cursorX = 1;
    w.cursorY = 1;
    impl_->MarkDirtyIfShown(impl_->used);
}

void WindowLayer::GotoXY(int column, int row) {
    Window& w = impl_->Used();
    w.cursorX = std::clamp(column, 1, std::max(1, w.TextWidth()));
    w.cursorY = std::clamp(row, 1, std::max(1, w.TextHeight()));
}

int WindowLayer::WhereX() const {
    const Window& w = impl_->At(impl_->used);
    return std::min(w.cursorX, std::max(1, w.TextWidth()));
}

int WindowLayer::WhereY() const { return impl_->At(impl_->used).cursorY; }

void WindowLayer::WriteString(std::string_view text) {
    for (char c : text) impl_->Put(static_cast<std::uint8_t>(c));
}

void WindowLayer::WriteChar(std::uint8_t ch) { impl_->Put(ch); }

void WindowLayer::EndLine() {
    Window& w = impl_->Used();
    if (w.TextWidth() == 0 || w.TextHeight() == 0) return;
    NewLine(w);
    impl_->MarkDirtyIfShown(impl_->used);
}

void WindowLayer::WriteCells(int column, int row, std::string_view text) {
    Window& w = impl_->Used();
    if (row < 1 || row > w.TextHeight()) return;
    const std::uint8_t attr = w.TextAttr();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const long x = column + static_cast<long>(i);
        if (x < 1) continue;
        if (x > w.TextWidth()) break;
        w.TextCell(static_cast<int>(x), row) = Cell{static_cast<std::uint8_t>(text[i]), attr};
    }
    impl_->MarkDirtyIfShown(impl_->used);
}

void WindowLayer::CursorOn() { impl_->Used().desc.cursorOn = true; }

void WindowLayer::CursorOff() { impl_->Used().desc.cursorOn = false; }

void WindowLayer::CopyScreenOut(std::span<Cell, kScreenCells> out) const {
    const TextCells& s = Screen();
    std::copy(s.begin(), s.end(), out.begin());
}

void WindowLayer::CopyScreenIn(std::span<const Cell, kScreenCells> in) {
    std::copy(in.begin(), in.end(), impl_->At(kRootWindow).cells.begin());
    impl_->dirty = true;
}

const TextCells& WindowLayer::Screen() const {
    if (impl_->dirty) impl_->Compose();
    return impl_->screen;
}

ScreenCursor WindowLayer::Cursor() const {
    const Impl& m = *impl_;
    const Window& w = m.At(m.used);
    ScreenCursor c;
    c.column = w.desc.left + w.Inset() + WhereX() - 1;
    c.row = w.desc.top + w.Inset() + w.cursorY - 1;
    c.visible = m.Shown(m.used) && w.desc.cursorOn && w.TextWidth() > 0 && w.TextHeight() > 0;
    return c;
}

}  // namespace orvane
