// Pango + Cairo turning the pages of the benchmark book: see pango_page.h.
#include "bench/page/pango_page.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <glib.h>
#include <pango/pangocairo.h>

#include "page/display_list.h"
#include "platform/platform.h"

namespace pangopage {
namespace {

// The reader's page: 240 x 268 with its scroll bar, text from x 4 on a 219-pixel line, the
// page font's em 13 pixels, a title band one line high, white paper and black ink.
constexpr int32_t PageWidth = 240;
// The reader's page in logical pixels; Open multiplies each by the scale, so at scale 3 the
// surface is 720 x 804 device pixels.
constexpr int32_t PageHeight = 268;
constexpr int32_t ScrollBarWidth = 13;
constexpr int32_t Margin = 4;
constexpr int32_t LineWidth = 219;
constexpr int32_t FontPixels = 13;
constexpr int32_t TitleHeight = 15;

// What Open makes and Close frees; zero and null mean nothing is open, and Turn uses cr and font
// unchecked, so it needs a successful Open first.
struct State {
    int32_t scale = 0;
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    PangoFontDescription* font = nullptr;
};
State Pango;

// Appends narrow Windows-1252 text as escaped UTF-8.
void AppendText(std::string& out, const char* text) {
    // Each byte is widened and escaped on its own, so a '<' in the prose becomes "&lt;" and can
    // never open or close a span in the body's markup.
    char16_t wide[2];
    for (const char* p = text; *p != 0; ++p) {
        plat::WidenCount(p, 1, wide);
        // g_unichar_to_utf8 writes at most six bytes and no terminator, so the escape is given the
        // length n.
        gchar utf8[8];
        const gint n = g_unichar_to_utf8(static_cast<gunichar>(wide[0]), utf8);
        gchar* escaped = g_markup_escape_text(utf8, n);
        out += escaped;
        g_free(escaped);
    }
}

}  // namespace

Page PageFromDisplayList() {
    Page page;
    for (int i = 0; i < page::DisplayList.count; ++i) {
        const page::DisplayItem& item = page::DisplayList.items[i];
        switch (item.kind) {
        case page::Title: AppendText(page.title, item.text); break;
        case page::Text: AppendText(page.body, item.text); break;
        case page::BoldStart: page.body += "<b>"; break;
        case page::BoldEnd: page.body += "</b>"; break;
        case page::LineBreak: page.body += "\n"; break;
        case page::BlankLine: page.body += "\n\n"; break;
        case page::Tab: page.body += "\t"; break;
        // Pictures, controls and any other kinds add nothing.
        default: break;
        }
    }
    // The markup must balance: a page that ends bold closes its span.
    int32_t open = 0;
    // Counts the tags: "<b>a</b><b>b" leaves open at 1, so one "</b>" is appended.
    for (size_t at = page.body.find("<b>"); at != std::string::npos; at = page.body.find("<b>", at + 1)) ++open;
    for (size_t at = page.body.find("</b>"); at != std::string::npos; at = page.body.find("</b>", at + 1)) --open;
    while (open-- > 0) page.body += "</b>";
    return page;
}

bool Open(int32_t scale, const char* fontsFolder) {
    // Frees what an earlier Open made, so Open can be called again.
    Close();
    const std::string folder = fontsFolder;
    for (const char* file : {"/DejaVuSans.ttf", "/DejaVuSans-Bold.ttf"}) {
        // Either face missing fails before any surface is made, leaving the state empty.
        if (!FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>((folder + file).c_str()))) return false;
    }
    Pango.scale = scale;
    Pango.surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, PageWidth * scale, PageHeight * scale);
    Pango.cr = cairo_create(Pango.surface);
    Pango.font = pango_font_description_from_string("DejaVu Sans");
    // The size is in Pango units: 13 x 3 x 1024 = 39936 at scale 3.
    pango_font_description_set_absolute_size(Pango.font, FontPixels * scale * PANGO_SCALE);
    // cairo_create returns a context in an error state rather than null, so this one check covers
    // both the surface and the context.
    return cairo_status(Pango.cr) == CAIRO_STATUS_SUCCESS;
}

void Close() {
    if (Pango.font != nullptr) pango_font_description_free(Pango.font);
    if (Pango.cr != nullptr) cairo_destroy(Pango.cr);
    if (Pango.surface != nullptr) cairo_surface_destroy(Pango.surface);
    // Back to the defaults, so a second Close frees nothing twice.
    Pango = State{};
}

void Turn(const Page& page) {
    cairo_t* cr = Pango.cr;
    const double s = Pango.scale;
    // The page less its scroll bar: 240 - 13 = 227 logical pixels, the title band's width.
    const int32_t width = (PageWidth - ScrollBarWidth) * Pango.scale;

    // The whole surface is painted white on every turn, as the peer's erase.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    double y = 0;
    if (!page.title.empty()) {
        // The title: one bold line, centred, light on a dark band.
        PangoLayout* title = pango_cairo_create_layout(cr);
        PangoFontDescription* bold = pango_font_description_copy_static(Pango.font);
        pango_font_description_set_weight(bold, PANGO_WEIGHT_BOLD);
        pango_layout_set_font_description(title, bold);
        pango_layout_set_width(title, width * PANGO_SCALE);
        pango_layout_set_alignment(title, PANGO_ALIGN_CENTER);
        // An over-long title ends in an ellipsis instead of wrapping out of its band.
        pango_layout_set_ellipsize(title, PANGO_ELLIPSIZE_END);
        pango_layout_set_text(title, page.title.c_str(), -1);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_rectangle(cr, 0, 0, width, TitleHeight * s);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_move_to(cr, 0, 0);
        pango_cairo_show_layout(cr, title);
        pango_font_description_free(bold);
        g_object_unref(title);
        // The body starts below the band, or at the top when there is no title.
        y = TitleHeight * s;
    }
    PangoLayout* body = pango_cairo_create_layout(cr);
    pango_layout_set_font_description(body, Pango.font);
    // Text runs from x 4 to 223, inside the 227 pixels left of the scroll bar.
    pango_layout_set_width(body, LineWidth * Pango.scale * PANGO_SCALE);
    // A word is broken only when it alone is wider than the line.
    pango_layout_set_wrap(body, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_markup(body, page.body.c_str(), -1);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_move_to(cr, Margin * s, y);
    pango_cairo_show_layout(cr, body);
    g_object_unref(body);
    // Finishes pending drawing before the caller reads the clock.
    cairo_surface_flush(Pango.surface);
}

}  // namespace pangopage
