// tessaro-stylesheet OUT.png: renders the style sample sheet from the palette, the type scale
// and the sprites under assets/Sprite, with the software renderer.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {

struct Swatch {
    const char* name;
    const char* hex;
    const char* use;
};

// Draws text with its top left corner at x, y. With width 0 the box takes the measured width of
// the text.
void Label(Renderer& r, const std::string& text, float x, float y, int px, Color c,
           bool bold = false, float width = 0.f) {
    TextLayout layout = TextLayout::Build(text, TextStyle{px, bold}, width);
    r.DrawText(layout, RectF{x, y, width > 0 ? width : layout.Width(), layout.Height()}, c);
}

}  // namespace

int main(int argc, char** argv) {
    std::string out = argc > 1 ? argv[1] : "docs/style-sample.png";
    // The sprites are found through the source folder set at build time, so they do not depend on
    // the working directory; a relative output path does.
    std::filesystem::path sprites = std::filesystem::path(TESSARO_SOURCE_DIR) / "assets" / "Sprite";
    // The parsed colours are dereferenced without a check here and below, so each literal must be
    // a valid colour.
    const Color ink = *Color::Parse("#1F2A36");
    const Color paper = *Color::Parse("#F4F1EA");
    // The sections are stacked with a running y on a canvas of fixed height. If the script samples
    // fit one row, the third icon row starts at 1513 and its labels at 1613, so little space is
    // left for additions.
    auto r = Renderer::CreateOffscreen(1200, 1700);
    if (!r)
        return 1;
    r->Clear(paper);
    Label(*r, "Tessaro style", 48, 32, 56, ink, true);
    Label(*r, "Calm paper, ink text, Okabe-Ito accents; every state also has a shape or a mark.",
          48, 110, 24, *Color::Parse("#4A5563"));

    const Swatch swatches[] = {
        {"Ink", "#1F2A36", "text, icons"},        {"Paper", "#F4F1EA", "screen"},
        {"Surface", "#FFFFFF", "cards, dialogs"}, {"Muted", "#6B7480", "secondary text"},
        {"Primary", "#0072B2", "main buttons"},   {"Sky", "#56B4E9", "gems, selection"},
        {"Success", "#009E73", "wins, on"},       {"Warning", "#E69F00", "coins, notices"},
        {"Danger", "#D55E00", "mines, errors"},   {"Purple", "#CC79A7", "special"},
        {"Energy", "#F0E442", "energy, hints"},   {"Mask", "#0B1620", "dialog dimmer 60%"},
    };
    float y = 170;
    Label(*r, "Palette", 48, y, 32, ink, true);
    y += 50;
    // The count must match the swatch table. Four go in a row: index 5 lands in column 1, row 1,
    // at x 328 and y 330.
    for (int i = 0; i < 12; ++i) {
        float x = 48 + static_cast<float>(i % 4) * 280;
        float yy = y + static_cast<float>(i / 4) * 110;
        Color c = *Color::Parse(swatches[i].hex);
        r->FillRoundedRect(RectF{x, yy, 80, 80}, 16, c);
        r->FillRoundedRect(RectF{x, yy, 80, 80}, 16, Color{ink.r, ink.g, ink.b, 0.25f}, 2);
        Label(*r, swatches[i].name, x + 92, yy + 6, 24, ink, true);
        Label(*r, std::string(swatches[i].hex) + "  " + swatches[i].use, x + 92, yy + 42, 17,
              *Color::Parse("#4A5563"));
    }
    // Three swatch rows of 110 plus a gap of 20.
    y += 350;
    Label(*r, "Shapes", 48, y, 32, ink, true);
    y += 54;
    r->FillRoundedRect(RectF{48, y, 300, 96}, 48, *Color::Parse("#0072B2"));
    Label(*r, "Primary", 48, y + 30, 28, Color::White(), true, 0);
    {
        TextLayout l = TextLayout::Build("Primary", TextStyle{28, true});
        r->FillRoundedRect(RectF{48, y, 300, 96}, 48, *Color::Parse("#0072B2"));
        // Drawn directly rather than through Label, because the text has to be centred in the
        // whole button and Label sizes its box to the text.
        r->DrawText(l, RectF{48, y, 300, 96}, Color::White(), TextAlign::Center, TextAlign::Center);
        TextLayout l2 = TextLayout::Build("Secondary", TextStyle{28, true});
        r->FillRoundedRect(RectF{372, y, 300, 96}, 48, Color::White());
        r->FillRoundedRect(RectF{372, y, 300, 96}, 48, *Color::Parse("#0072B2"), 4);
        r->DrawText(l2, RectF{372, y, 300, 96}, *Color::Parse("#0072B2"), TextAlign::Center,
                    TextAlign::Center);
        r->FillRoundedRect(RectF{696, y - 20, 440, 140}, 28, Color::White());
        Label(*r, "Card / dialog: radius 28, white", 716, y, 22, ink, true);
        Label(*r, "Buttons: pill (radius = half height), height 96", 716, y + 40, 18,
              *Color::Parse("#4A5563"));
        Label(*r, "Cells: radius 6 at 32 px", 716, y + 70, 18, *Color::Parse("#4A5563"));
    }
    y += 160;
    Label(*r, "Type scale (Noto Sans, per script)", 48, y, 32, ink, true);
    y += 54;
    const std::pair<int, const char*> scale[] = {{56, "Title 56 bold"},
                                                 {40, "Heading 40 bold"},
                                                 {32, "Body large 32"},
                                                 {26, "Body 26"},
                                                 {20, "Caption 20"}};
    for (auto [px, name] : scale) {
        // Sizes from 40 up are bold, which matches the names in the table; each line then advances
        // by one and a half times its size, such as 84 for 56.
        Label(*r, name, 48, y, px, ink, px >= 40);
        y += static_cast<float>(px) * 1.5f;
    }
    const std::pair<const char*, const char*> scripts[] = {
        {"en", "You win!"},      {"ru", "Вы победили!"},   {"zh-Hans", "你赢了！"},
        {"zh-Hant", "你贏了！"}, {"ja", "あなたの勝ち！"}, {"ko", "승리했습니다!"},
        {"hi", "आप जीत गए!"}};
    float x = 48;
    for (auto [lang, text] : scripts) {
        // The language is shared state in the font library, so it is set before the layout of each
        // sample is built and measured.
        FontLibrary::Instance().SetLanguage(lang);
        TextLayout l = TextLayout::Build(text, TextStyle{30, true});
        // Starts a new row when the sample would pass 1150, which keeps a 50 pixel margin on the
        // right.
        if (x + l.Width() > 1150) {
            x = 48;
            y += 56;
        }
        r->DrawText(l, RectF{x, y, l.Width(), l.Height()}, ink);
        x += l.Width() + 28;
    }
    // Without this the labels below would still be laid out under the last sample's language,
    // Hindi.
    FontLibrary::Instance().SetLanguage("en");
    y += 80;
    Label(*r, "Icons (SVG, drawn at their shown size)", 48, y, 32, ink, true);
    y += 54;
    std::vector<std::string> icons = {
        "ui/coin",      "ui/gem",       "ui/energy",        "ui/hint",     "ui/settings",
        "ui/back",      "ui/calendar",  "ui/shop",          "ui/video",    "ui/yes",
        "ui/no",        "ui/close",     "game/minesweeper", "game/sudoku", "game/gomoku",
        "mineplay/lei", "mineplay/flag"};
    // Adds the eight numbered sprites, which brings the list to 25 icons, or three rows of up to
    // nine.
    for (int n = 1; n <= 8; ++n)
        icons.push_back("mineplay/" + std::to_string(n));
    for (std::size_t i = 0; i < icons.size(); ++i) {
        // The ninth icon of a row starts at 48 + 8 * 124 = 1040 and ends at 1136, inside the
        // canvas.
        float ix = 48 + static_cast<float>(i % 9) * 124;
        float iy = y + static_cast<float>(i / 9) * 140;
        // Searching backwards from position 0 can only match at the start, so this tests for the
        // folder prefix. Those icons get a grey tile with smaller corners instead of a white one.
        bool cell = icons[i].rfind("mineplay/", 0) == 0;
        r->FillRoundedRect(RectF{ix, iy, 96, 96}, cell ? 10 : 20,
                           cell ? *Color::Parse("#DDE3EA") : Color::White());
        // An inset of 12 on each side centres the 72 pixel image in its 96 pixel tile.
        r->DrawImage((sprites / (icons[i] + ".svg")).string(), RectF{ix + 12, iy + 12, 72, 72},
                     Color::White());
        // Shows only the part after the slash, so "ui/coin" is labelled "coin".
        Label(*r, icons[i].substr(icons[i].find('/') + 1), ix, iy + 100, 15,
              *Color::Parse("#4A5563"));
    }
    if (!r->SavePNG(out))
        return 1;
    Log::Info("style sample written to " + out);
    return 0;
}
