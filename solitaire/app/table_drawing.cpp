/*
 * Draws the solitaire table onto two surfaces, the window and the back buffer. BackgroundCopy
 * serves as the clean table from which card corners, band edges and marker pixels take what lies
 * beneath. A surface's y is the table y plus scrollOf for that surface, while BackgroundCopy is
 * read at the unshifted place. fnDrawTable lays the whole table: the stock group and foundations
 * first, then reserves, then tableau cards in deal order, optionally animating each from a deal
 * source. The Redraw functions re-lay single piles or the tableau piles crossing an area. Every
 * card or base drawn raises engineScalars.TableHeight, which fnDrawTable resets to 0.
 */
#include "solitaire/app/table_drawing.h"

#include "solitaire/app/animation.h"
#include "solitaire/app/background.h"
#include "solitaire/app/card_pictures.h"
#include "solitaire/app/sounds.h"
#include "solitaire/app/table_support.h"
#include "solitaire/app/table_window.h"
#include "solitaire/engine/cards.h"
#include "solitaire/engine/coordinates.h"
#include "solitaire/engine/game_words.h"
#include "solitaire/engine/geometry.h"
#include "solitaire/engine/layout.h"
#include "solitaire/engine/piles.h"
#include "solitaire/engine/settings.h"
#include "solitaire/engine/setup.h"
#include "solitaire/engine/shared_state.h"

#include "platform/gdi/drawing.h"

#include <algorithm>
#include <array>
#include <vector>

namespace solitaire {

namespace {

using platform::gdi::Bitmap;
using platform::gdi::Color;
using namespace table;

// Game kind whose stock base shows a picture loaded by name instead of a marker.
constexpr int kTemporaryStockMarkerKind = 8;
// Foundation rule value for which the foundation shows the queen mark whatever its base word
// holds.
constexpr int kQueenRankRule = 10;

// TableHeight only grows. For example, y 400 with card height 96 and scroll 0 raises it to at
// least 496.
void raiseTableHeight(int y) {
    const int bottom = y + cardHeight() + mainWindow.ScrollBarPosition;
    if (bottom > engineScalars.TableHeight)
        engineScalars.TableHeight = static_cast<std::int16_t>(bottom);
}

// True when the game redeals at all (mode above 0) and the pass count is still below the limit; a
// limit of -1 lifts the bound.
bool redealPossible() {
    return gameWord(kRedealModeWord) > 0 &&
           (engineScalars.StockPassCount < gameWord(kRedealLimitWord) ||
            gameWord(kRedealLimitWord) == -1);
}

// The marker index selects an entry of MarkerImages, which DrawMarker blends with the table
// beneath.
void drawMarker(int marker, int x, int y, Surface canvas) {
    DrawMarker(sharedObjects.MarkerImages[static_cast<std::size_t>(marker)], x, y, canvas);
}

// The colour with `channel` applied to each of its red, green and blue.
template <class Channel> Color eachChannel(Color c, Channel channel) {
    // Applies one function to all three channels, so each tint below is written once.
    return platform::gdi::rgb(channel(platform::gdi::redOf(c)), channel(platform::gdi::greenOf(c)),
                              channel(platform::gdi::blueOf(c)));
}

// The slot ink: the background a quarter darker.
Color slotShade(Color table) {
    // For example, a table channel of 200 gives 150.
    return eachChannel(table, [](int c) { return c * 3 / 4; });
}

// Brightness 0..255 of a colour, as the eye weighs its channels.
int luminance(Color c) {
    // The weights sum to 1000, so white gives 255 and pure red (255, 0, 0) gives 76.
    return (299 * platform::gdi::redOf(c) + 587 * platform::gdi::greenOf(c) +
            114 * platform::gdi::blueOf(c)) /
           1000;
}

// The line ink: the background lightened towards white, on a light table darkened.
Color lineTint(Color table, bool lightTable) {
    // On a dark table, a channel of 100 becomes 100 + 155 × 55 / 100 = 185. On a light table, 200
    // becomes 100.
    return eachChannel(table, [lightTable](int c) {
        return lightTable ? c / 2 : c + (255 - c) * 55 / 100;
    });
}

// The marker of an empty pile; -1 when it shows none.
int stockMarker() {
    // When redealPossible fails, a stock that is empty with at most three characters in the waste
    // shows the no-redeal marker. Otherwise the pass limit alone decides, without the mode check.
    // So mode 0 with limit -1 and a non-empty stock still shows kRedealMarker.
    if (redealPossible())
        return kRedealMarker;
    if (sharedObjects.MazzoPiles[kStockLine].empty() &&
        sharedObjects.MazzoPiles[kWasteLine].size() <= 3)
        return kNoRedealMarker;
    return engineScalars.StockPassCount < gameWord(kRedealLimitWord) ||
                   gameWord(kRedealLimitWord) < 0
               ? kRedealMarker
               : kNoRedealMarker;
}
// The checks run in order: display mode 1 gives the plain marker, then limit 0 gives no-redeal,
// then no redeal mode or a display other than 0 gives no marker. After that, a reached limit
// (other than -1) gives no-redeal, and anything else gives the redeal marker.
int wasteMarker() {
    if (gameWord(kStockDisplayWord) == 1)
        return kPlainMarker;
    if (gameWord(kRedealLimitWord) == 0)
        return kNoRedealMarker;
    if (gameWord(kRedealModeWord) <= 0 || gameWord(kStockDisplayWord) != 0)
        return -1;
    if (engineScalars.StockPassCount >= gameWord(kRedealLimitWord) &&
        gameWord(kRedealLimitWord) != -1)
        return kNoRedealMarker;
    return kRedealMarker;
}

// Puts a card picture at (x, y): its upper corners show what the target holds there, its
// lower corners the background, or the shadow's grey at the right with a shadow.
void placeCardPicture(Bitmap& picture, int x, int y, int height, bool withShadow, Surface canvas) {
    Bitmap& target = surfaceBitmap(canvas);
    const int ty = y + scrollOf(canvas);
    const int w = cardWidth(), h = cardHeight();
    // The shared picture is changed in place: its corner pixels are overwritten before the copy,
    // so they carry this place's surroundings until the next placement.
    CopyCornerPixels(picture, {0, 0}, target, {x, ty}, w, h, kUpperCorners);
    if (withShadow) {
        CopyCornerPixels(picture, {0, 0}, sharedObjects.BackgroundCopy, {x, y}, w, h,
                         kLowerLeftCorner);
        // With a shadow, the lower-right corner is painted grey instead of taking the background;
        // only the lower-left corner takes the table.
        for (const Point p : {Point{w - 1, h - 1}, Point{w - 2, h - 1}, Point{w - 1, h - 2}})
            picture.setPixel(p.x, p.y, 0xC0C0C0);
    } else {
        CopyCornerPixels(picture, {0, 0}, sharedObjects.BackgroundCopy, {x, y}, w, h,
                         kLowerCorners);
    }
    // Only the top `height` rows are copied, so a caller can draw a shortened card back.
    target.copyFrom({x, ty}, picture, {0, 0, w, height});
    showIfWindow(canvas, Rect::fromSize(x, y, w, height));
    raiseTableHeight(y);
}

std::string& stockLine(int place) {
    return sharedObjects.MazzoPiles[static_cast<std::size_t>(place)];
}

// Calls draw(i, k) for card k (0 the bottom) of every tableau pile i, k below `cards`, in the
// order the whole table lays them: row by row, or pile by pile in games dealt that way. Where
// piles overlap, the card laid later lies on top.
template <typename Draw> void inTableauOrder(int cards, Draw draw) {
    // With 3 piles and 2 cards, row order draws (0,0) (1,0) (2,0) (0,1) (1,1) (2,1), and
    // pile-by-pile order draws (0,0) (0,1) (1,0) and so on.
    const int piles = fnTableauCount();
    if (gameWord(kDealPileByPileWord) != 0) {
        for (int i = 0; i < piles; ++i)
            for (int k = 0; k < cards; ++k)
                draw(i, k);
    } else {
        for (int k = 0; k < cards; ++k)
            for (int i = 0; i < piles; ++i)
                draw(i, k);
    }
}

} // namespace

void CopyCornerPixels(Bitmap& dest, Point to, const Bitmap& source, Point from, int width,
                      int height, unsigned corners) {
    // At full corner width, each named corner copies one pixel. At any other width, it also copies
    // the pixel beside it and the pixel below or above it, so three pixels per corner.
    const bool neighbours = width != CornerWidth;
    auto copyCorner = [&](int cx, int cy, int nx, int ny) {
        dest.setPixel(to.x + cx, to.y + cy, source.pixel(from.x + cx, from.y + cy));
        if (!neighbours)
            return;
        dest.setPixel(to.x + nx, to.y + cy, source.pixel(from.x + nx, from.y + cy));
        dest.setPixel(to.x + cx, to.y + ny, source.pixel(from.x + cx, from.y + ny));
    };
    // r and b are the last column and row; the upper-corner bit copies both upper corners
    // together.
    const int r = width - 1, b = height - 1;
    if (corners & kUpperCorners) {
        copyCorner(0, 0, 1, 1);
        copyCorner(r, 0, r - 1, 1);
    }
    if (corners & kLowerLeftCorner)
        copyCorner(0, b, 1, b - 1);
    if (corners & kLowerRightCorner)
        copyCorner(r, b, r - 1, b - 1);
}

// The target is shifted by its scroll while the source background is read at the rectangle's own
// place.
void fnCopyCornersFromBackground(Surface target, const Rect& rect, unsigned corners) {
    CopyCornerPixels(surfaceBitmap(target), {rect.left, rect.top + scrollOf(target)},
                     sharedObjects.BackgroundCopy, {rect.left, rect.top}, rect.width(),
                     rect.height(), corners);
    showIfWindow(target, rect);
}

// Any field value other than "N", empty included, counts as shadowed.
bool CardsShadowed() {
    return fnReadSettingsField(kCardsShadowedPosition, 1) != "N";
}

void DrawMarker(const Bitmap& marker, int x, int y, Surface canvas) {
    Bitmap& target = surfaceBitmap(canvas);
    const Bitmap& table = sharedObjects.BackgroundCopy;
    const int w = cardWidth(), h = cardHeight(), scroll = scrollOf(canvas);
    // One way for all the lines, from the table's mean brightness there, so that they stay
    // whole over a patterned picture.
    long brightness = 0;
    // One light-or-dark decision covers the whole marker: the test compares the summed luminance
    // with 150 per pixel, and max(1, …) keeps a zero-size card from turning the test into 0 ≥ 0.
    for (int dy = 0; dy < h; ++dy)
        for (int dx = 0; dx < w; ++dx)
            brightness += luminance(table.pixel(x + dx, y + dy));
    const bool lightTable = brightness >= 150L * std::max(1, w * h);
    for (int dy = 0; dy < h; ++dy)
        for (int dx = 0; dx < w; ++dx) {
            const Color ink = marker.pixel(dx, dy);
            const Color beneath = table.pixel(x + dx, y + dy);
            // The three reserved inks are replaced per pixel by the table, a darker table or a
            // tinted line. Every other ink is drawn as stored.
            target.setPixel(x + dx, y + dy + scroll,
                            ink == kMarkerTableInk  ? beneath
                            : ink == kMarkerSlotInk ? slotShade(beneath)
                            : ink == kMarkerLineInk ? lineTint(beneath, lightTable)
                                                    : ink);
        }
    showIfWindow(canvas, cardPlace({x, y}));
}

// Each pile kind picks a marker index, or leaves -1 for none. kNoBase and unknown kinds draw
// nothing, but they still raise the table height.
void fnDrawPileBase(int kind, int x, int y, Surface canvas, int pileIndex) {
    platform::gdi::Bitmap temporary;
    int marker = -1;
    switch (kind) {
    case kStockBase:
        // This game kind loads a picture named after the card size field and draws it through
        // DrawMarker, so no index marker is drawn.
        if (gameWord(kGameKindWord) == kTemporaryStockMarkerKind) {
            fnLoadResourceBitmap(temporary,
                                 "W" + fnReadSettingsField(kCardSizePosition, 1) + "021");
            DrawMarker(temporary, x, y, canvas);
        } else {
            marker = stockMarker();
        }
        break;
    case kWasteBase:
        marker = wasteMarker();
        break;
    case kFoundationBase: {
        const int base = gameWord(kFoundationBaseWord + pileIndex);
        // Under the queen rule the queen mark is drawn whatever the base word holds. A base code
        // without a rank mark falls back to the generic foundation marker.
        const bool queen = gameWord(kFoundationRuleWord + pileIndex) == kQueenRankRule;
        if (!DrawRankMark(queen ? 12 : base, x, y, canvas))
            marker = kFoundationMarker;
        break;
    }
    case kReserveBase:
        // Reserve rule 9 and rule 8 select their own markers; any other rule gets the plain
        // reserve marker.
        marker = gameWord(kReserveRuleWord) == 9   ? kReserveRule9Marker
                 : gameWord(kReserveRuleWord) == 8 ? kKingMark
                                                   : kReserveMarker;
        break;
    case kTableauBase:
        // The rank mark uses this pile's base word. When there is none, the choice between the two
        // markers reads the word at kTableauBaseWord without the pile offset.
        if (!DrawRankMark(gameWord(kTableauBaseWord + pileIndex), x, y, canvas))
            marker = gameWord(kTableauBaseWord) != 0 ? kTableauMarker : kBareTableauMarker;
        break;
    case kDiscardBase:
        marker = kPlainMarker;
        break;
    default:
        break;
    }
    if (marker >= 0)
        drawMarker(marker, x, y, canvas);
    raiseTableHeight(y);
}

// Codes 2 to 10 map onto consecutive marks starting at kTwoMark, so 7 gives kTwoMark + 5. Codes 1,
// 81 and 85 give the ace and 13 and 84 the king. Any other code returns false without drawing, so
// the caller picks a marker.
bool DrawRankMark(int baseCode, int x, int y, Surface canvas) {
    int mark = -1;
    if (baseCode == 1 || baseCode == 81 || baseCode == 85)
        mark = kAceMark;
    else if (baseCode >= 2 && baseCode <= 10)
        mark = kTwoMark + baseCode - 2;
    else if (baseCode == 11)
        mark = kJackMark;
    else if (baseCode == 12)
        mark = kQueenMark;
    else if (baseCode == 13 || baseCode == 84)
        mark = kKingMark;
    if (mark < 0)
        return false;
    drawMarker(mark, x, y, canvas);
    return true;
}

// Only tableau and reserve bases are drawn here, and places that are not present are skipped.
void DrawAllPileBases(Surface canvas) {
    for (int i = 0; i < fnTableauCount(); ++i)
        if (present({fnTableauX(i), fnTableauY(i)}))
            fnDrawPileBase(kTableauBase, fnTableauX(i), fnTableauY(i), canvas, i);
    for (int i = 0; i < fnReserveCount(); ++i)
        if (present({fnReserveX(i), fnReserveY(i)}))
            fnDrawPileBase(kReserveBase, fnReserveX(i), fnReserveY(i), canvas, i);
}

void fnDrawCard(int card, int x, int y, bool withShadow, Surface canvas, int pileIndex) {
    // A code outside 1..kCardCount draws no card. When a selection target is set, it passes
    // kNoBase, which draws nothing but still raises the table height.
    if (card < 1 || card > kCardCount) {
        if (gameWord(kSelectionTargetWord) != 0)
            fnDrawPileBase(kNoBase, x, y, canvas, pileIndex);
        return;
    }
    placeCardPicture(cardFace(card), x, y, cardHeight(), withShadow, canvas);
}

void fnDrawCardBack(int x, int y, int height, bool withShadow, Surface canvas) {
    // Unlike fnDrawCard, the back checks that its place is present.
    if (!present({x, y}))
        return;
    placeCardPicture(sharedObjects.CardBackImage, x, y, height, withShadow, canvas);
}

void DrawCardAsItLies(int card, int x, int y, bool withShadow, Surface canvas, int pileIndex) {
    // Codes below 1 skip the face-down check and go to fnDrawCard, which handles them.
    if (card >= 1 && fnIsFaceDown(card))
        fnDrawCardBack(x, y, cardHeight(), withShadow, canvas);
    else
        fnDrawCard(card, x, y, withShadow, canvas, pileIndex);
}

void fnRestoreCardCorners(int left, int top, int right, int bottom) {
    const Rect rect{left, top, right, bottom};
    fnCopyCornersFromBackground(Surface::Window, rect);
    fnCopyCornersFromBackground(Surface::BackBuffer, rect);
}

void fnRestoreTableauBaseCorners(int pileIndex) {
    const std::string name = "Fila" + std::to_string(pileIndex + 1);
    const std::optional<PileLine> line = PileLineForName(name);
    if (!line)
        return;
    const std::string& pile = line->list->at(static_cast<std::size_t>(line->line));
    const int n = cardCount(pile);
    // max(n, 1) gives an empty pile its base place.
    const Point first = pileCardPlace(name, pileIndex, 0, std::max(n, 1));
    const Rect rect = cardPlace(first);
    // Fanned to the right, the next card covers the bottom card's upper right corner.
    const int fan = gameWord(kTableauFanWord);
    // With one card, or any other fan, the bottom card's corners can show, so the piles crossing
    // its place are laid again on the back buffer and then copied to the window.
    if (n != 1 && (fan == kFanRight || fan == kFanRightFixed))
        return;
    // The place is laid again as the whole table lays it: the corners show the table, or the
    // cards of other piles that lie over them.
    RedrawTableauPilesReaching(rect);
    repaintFromBackBuffer(rect);
}

void fnInvertCardRect(Surface /*canvas*/, bool onWindow, const Rect& rect) {
    // The corners outside the rounded card keep what lies beneath it, the table or the card it
    // overlaps, so that inverting again gives back the card as it was drawn.
    Bitmap& target = onWindow ? windowCanvas() : sharedObjects.BackBuffer;
    const Rect place = onWindow ? rect : rect.translated(0, mainWindow.ScrollBarPosition);
    // The area is copied before inverting, so CopyCornerPixels can put back the uninverted corners
    // from the copy.
    Bitmap beneath(place.width(), place.height());
    beneath.copyFrom({0, 0}, target, place);
    // The window is inverted directly; the back buffer is inverted by a copy onto itself in
    // DestinationInvert mode at the scrolled place.
    if (onWindow)
        platform::gdi::invertRect(target, place);
    else
        platform::gdi::copyRect(target, place, target, place,
                                platform::gdi::CopyMode::DestinationInvert);
    CopyCornerPixels(target, {place.left, place.top}, beneath, {0, 0}, place.width(),
                     place.height());
    if (onWindow)
        showWindowArea(rect);
}

void fnDrawStockEdge(Surface canvas, bool keepPosition, int place, bool alsoBackBuffer, bool force,
                     int pileLength) {
    // The depth comes from a third of pileLength; callers in this file pass the pile's string
    // length.
    const int depth = fnStockPileDepth(pileLength / 3);
    const auto slot = static_cast<std::size_t>(place);
    // The drawing origin moves up and left by the depth. When it is already there and force is
    // off, nothing is drawn.
    if (!keepPosition) {
        const Point base = stockBasePlace(place);
        const Point moved{base.x - depth, base.y - depth};
        if (stockDrawPlace(place) == moved && !force)
            return;
        stockDrawOrigins.X[slot] = static_cast<std::int16_t>(moved.x);
        stockDrawOrigins.Y[slot] = static_cast<std::int16_t>(moved.y);
    }
    // The thickness shows below and right of the base place, the top card being drawn up
    // and left of it.
    const Point at = stockBasePlace(place);
    const int w = cardWidth(), h = cardHeight();
    // The bands are one pixel thicker than the depth. They are cut from 15-pixel-deep border
    // images starting at row or column 15 − depth, so depth 3 starts at 12 and takes 4 rows.
    Bitmap bottomBand(w + 11, depth + 1), rightBand(depth + 1, h + 13);
    bottomBand.copyFrom({0, 0}, sharedObjects.BorderImages[1],
                        Rect::fromSize(0, 15 - depth, w + 11, depth + 1));
    rightBand.copyFrom({0, 0}, sharedObjects.BorderImages[0],
                       Rect::fromSize(15 - depth, 0, depth + 1, h + 13));
    const Point bottomAt{at.x - 13, at.y + h - depth - 1}, rightAt{at.x + w - depth - 1, at.y - 13};
    // These strips lie above and left of the base, outside the drawn band, 16 − depth deep. For
    // depth 3 the upper strip spans from 15 to 3 rows above the base, which clears what a deeper
    // pile left there.
    const Rect strips[] = {Rect::fromSize(at.x - 15, at.y - 15, w + 16, 16 - depth),
                           Rect::fromSize(at.x - 15, at.y - 14, 16 - depth, h + 15)};
    auto drawOn = [&](Surface surface) {
        Bitmap& target = surfaceBitmap(surface);
        const int dy = scrollOf(surface);
        // The bands are drawn over the table: a card of a thinner pile drawn there before
        // shows through their see-through pixels otherwise.
        for (const Rect band : {bottomBand.rect().translated(bottomAt.x, bottomAt.y),
                                rightBand.rect().translated(rightAt.x, rightAt.y)})
            target.copyFrom({band.left, band.top + dy}, sharedObjects.BackgroundCopy, band);
        platform::gdi::drawTransparent(target, {bottomAt.x, bottomAt.y + dy}, bottomBand,
                                       kBorderTransparentColor);
        platform::gdi::drawTransparent(target, {rightAt.x, rightAt.y + dy}, rightBand,
                                       kBorderTransparentColor);
        for (const Rect& strip : strips)
            target.copyFrom({strip.left, strip.top + dy}, sharedObjects.BackgroundCopy, strip);
    };
    drawOn(canvas);
    // The back buffer is drawn separately only when it is not already the canvas.
    if (alsoBackBuffer && canvas != Surface::BackBuffer)
        drawOn(Surface::BackBuffer);
    showIfWindow(canvas, stockPlaceArea(place));
}

void DrawStockWasteFoundations(Surface canvas, bool stockAsBack, int /*sourceX*/, int dealSource,
                               int /*sourceY*/) {
    // Maps each stock-group place to the base kind it shows when empty, in the place order stock,
    // waste, discard.
    constexpr std::array<int, 3> kEmptyBase = {kStockBase, kWasteBase, kDiscardBase};
    for (int place = 0; place < kStockGroupPiles; ++place) {
        if (!present(stockBasePlace(place)))
            continue;
        const std::string& pile = stockLine(place);
        // The edge is forced every time, so a pile that keeps its depth is still drawn over
        // whatever was there.
        fnDrawStockEdge(canvas, false, place, false, true, static_cast<int>(pile.size()));
        const Point at = stockDrawPlace(place);
        if (pile.empty()) {
            fnDrawPileBase(kEmptyBase[static_cast<std::size_t>(place)], at.x, at.y, canvas, 0);
            continue;
        }
        const int card = topCard(pile);
        // The stock top shows its back when the game deals it face down or when a deal animation
        // is about to take cards from it. Stock cards get no shadow, while waste and discard cards
        // do.
        if (place == kStockLine && (gameWord(kStockFaceDownWord) != 0 || stockAsBack))
            fnDrawCardBack(at.x, at.y, cardHeight(), false, canvas);
        else
            fnDrawCard(card, at.x, at.y, place != kStockLine, canvas, 0);
        // A single card sits at the base place with no edge around it, so its rounded corners take
        // the table.
        if (cardCount(pile) == 1) {
            const Point base = stockBasePlace(place);
            fnCopyCornersFromBackground(canvas, cardPlace(base));
        }
    }
    // Foundations get shadows for any deal source whose constant lies above kDealFromStock, and
    // for a stock source only while the waste is empty.
    const bool shadowed = dealSource > kDealFromStock ||
                          (dealSource == kDealFromStock && stockLine(kWasteLine).empty());
    for (int i = 0; i < kFoundationPiles; ++i) {
        const Point base{fnFoundationX(i), fnFoundationY(i)};
        if (!present(base))
            continue;
        const std::string name = "Dest" + std::to_string(i + 1);
        const std::string& pile = sharedObjects.DestPiles[static_cast<std::size_t>(i)];
        const int n = cardCount(pile);
        if (n == 0)
            fnDrawPileBase(kFoundationBase, base.x, base.y, canvas, i);
        // All foundation cards are drawn bottom to top, so the top card ends over the ones below
        // it.
        for (int k = 0; k < n; ++k) {
            const Point at = pileCardPlace(name, i, k, n);
            DrawCardAsItLies(cardAt(pile, k), at.x, at.y, shadowed, canvas, i);
        }
    }
}

void DrawSelection(Surface canvas, bool onWindow) {
    const int kind = gameWord(kGameKindWord);
    // Only game kinds 3 and 4, or a set selection target, show a selection; DestPiles[0] lists the
    // chosen cards.
    if (kind != 3 && kind != 4 && gameWord(kSelectionTargetWord) == 0)
        return;
    const std::string& selection = sharedObjects.DestPiles[0];
    std::vector<Rect> places;
    for (int k = 0; k < cardCount(selection); ++k) {
        const int card = cardAt(selection, k);
        const std::optional<ClosedRect> place = fnCardRect(card);
        if (!place)
            continue;
        const Point at{place->left, place->top};
        fnDrawCard(card, at.x, at.y, false, canvas, 0);
        places.push_back(cardPlace(at));
    }
    // All chosen cards are drawn and shown first, then inverted. Inverting while drawing would let
    // a later, overlapping card cover an earlier inversion.
    if (canvas == Surface::Window)
        showWholeWindow();
    for (const Rect& place : places)
        fnInvertCardRect(canvas, onWindow, place);
}

namespace {

// The strips a stock-group edge restores from the background above and left of its place reach
// a tableau card laid just above or left of it: such piles show again over them, with their
// chosen cards highlighted, as the whole table lays them after the stock group.
void redrawTableauOverStockStrips(Point base, Surface canvas) {
    // This area covers the card place plus the 15 pixels above and left that fnDrawStockEdge
    // restores from the background.
    const Rect strips =
        Rect::fromSize(base.x - 15, base.y - 15, cardWidth() + 16, cardHeight() + 16);
    const std::string& chosen = sharedObjects.DestPiles[0];
    const int kind = gameWord(kGameKindWord);
    const bool selecting = kind == 3 || kind == 4 || gameWord(kSelectionTargetWord) != 0;
    for (int i = 0; i < fnTableauCount(); ++i) {
        if (!present({fnTableauX(i), fnTableauY(i)}))
            continue;
        const std::string name = "Fila" + std::to_string(i + 1);
        const std::string& pile = sharedObjects.FilaPiles[static_cast<std::size_t>(i)];
        const int n = cardCount(pile);
        bool reaches = false;
        // An empty pile is tested at its base place, so its base is restored too.
        for (int k = 0; k < std::max(n, 1) && !reaches; ++k)
            reaches =
                !cardPlace(pileCardPlace(name, i, k, std::max(n, 1))).intersected(strips).isEmpty();
        if (!reaches)
            continue;
        // Inverting again after RedrawPile brings back the highlight the restored strips wiped.
        RedrawPile(name, 0, 0, canvas, false);
        for (int k = 0; selecting && k < n; ++k)
            if (positionOf(chosen, cardAt(pile, k)) >= 0)
                fnInvertCardRect(canvas, canvas == Surface::Window,
                                 cardPlace(pileCardPlace(name, i, k, n)));
    }
}

} // namespace

void RedrawPileTop(const std::string& pileName, int pileIndex, Surface canvas) {
    const std::optional<PileLine> line = PileLineForName(pileName);
    if (!line)
        return;
    const std::string& pile = line->list->at(static_cast<std::size_t>(line->line));
    // Stock-group piles are recognised by the list they live in, and their place index is the line
    // number.
    const bool stockGroup = line->list == &sharedObjects.MazzoPiles;
    if (stockGroup) {
        constexpr std::array<int, 3> kEmptyBase = {kStockBase, kWasteBase, kDiscardBase};
        const int place = line->line;
        if (!present(stockBasePlace(place)))
            return;
        // Forced: a card dropped at the base place covers the edge even when its depth stays.
        fnDrawStockEdge(canvas, false, place, false, true, static_cast<int>(pile.size()));
        const Point at = stockDrawPlace(place);
        if (pile.empty())
            fnDrawPileBase(kEmptyBase[static_cast<std::size_t>(place)], at.x, at.y, canvas, 0);
        else
            DrawCardAsItLies(topCard(pile), at.x, at.y, false, canvas, pileIndex);
        const Point base = stockBasePlace(place);
        // Only the lower-right corner is restored here; the edge and the top card already cover
        // the rest.
        fnCopyCornersFromBackground(canvas, cardPlace(base), kLowerRightCorner);
        redrawTableauOverStockStrips(base, canvas);
        return;
    }
    // A one-card place tests presence. An empty pile in a list other than foundations or reserves
    // draws nothing here.
    const Point at = pileCardPlace(pileName, pileIndex, 0, 1);
    if (!present(at))
        return;
    if (pile.empty()) {
        if (line->list == &sharedObjects.DestPiles)
            fnDrawPileBase(kFoundationBase, at.x, at.y, canvas, pileIndex);
        else if (line->list == &sharedObjects.AppoggPiles)
            fnDrawPileBase(kReserveBase, at.x, at.y, canvas, pileIndex);
        return;
    }
    const int n = cardCount(pile);
    // Only the top card is redrawn, at its fanned place for the pile's current length.
    const Point top = pileCardPlace(pileName, pileIndex, n - 1, n);
    DrawCardAsItLies(topCard(pile), top.x, top.y, false, canvas, pileIndex);
}

void RedrawPile(const std::string& pileName, int sourceX, int sourceY, Surface canvas,
                bool animate) {
    const std::optional<PileLine> line = PileLineForName(pileName);
    if (!line)
        return;
    const int index = line->line;
    // Foundations show their top alone. Lists other than tableau and reserve draw nothing.
    if (line->list == &sharedObjects.DestPiles) {
        RedrawPileTop(pileName, index, canvas);
        return;
    }
    const bool tableau = line->list == &sharedObjects.FilaPiles;
    if (!tableau && line->list != &sharedObjects.AppoggPiles)
        return;
    const Point origin = tableau ? Point{fnTableauX(index), fnTableauY(index)}
                                 : Point{fnReserveX(index), fnReserveY(index)};
    if (!present(origin))
        return;
    // The pile is copied, so the cards drawn stay the ones present at the call.
    const std::string pile = line->list->at(static_cast<std::size_t>(index));
    const int n = std::max(cardCount(pile), 1);
    // max(n, 1) lets an empty pile draw its base. DrawPileCard takes sourceY before sourceX.
    for (int k = 0; k < n; ++k)
        DrawPileCard(tableau ? "Fila" : "Appogg", pile, index, true, canvas, animate, sourceY,
                     sourceX, k);
}

void DrawPileCard(const std::string& family, const std::string& pile, int pileIndex,
                  bool repairSource, Surface canvas, bool animate, int sourceY, int sourceX,
                  int cardNumber) {
    const std::string name = family + std::to_string(pileIndex + 1);
    const int n = cardCount(pile);
    // An empty pile draws its base once, for card 0. During an animation the base goes to both the
    // window and the back buffer.
    if (cardNumber == 0 && n == 0) {
        const int kind = family == "Fila"   ? kTableauBase
                         : family == "Dest" ? kFoundationBase
                                            : kReserveBase;
        const Point at = pileCardPlace(name, pileIndex, 0, 1);
        fnDrawPileBase(kind, at.x, at.y, animate ? Surface::Window : canvas, pileIndex);
        if (animate)
            fnDrawPileBase(kind, at.x, at.y, Surface::BackBuffer, pileIndex);
        return;
    }
    // Card numbers past the pile's length draw nothing, so callers can loop to the longest pile.
    if (cardNumber >= n)
        return;
    const int card = cardAt(pile, cardNumber);
    const Point at = pileCardPlace(name, pileIndex, cardNumber, n);
    // An emptied slot of a row draws nothing: the card it overlapped shows whole.
    if (cardNumber == 0 && card >= 1) {
        const Point bottom = pileCardPlace(name, pileIndex, 0, n);
        fnCopyCornersFromBackground(animate ? Surface::BackBuffer : canvas, cardPlace(bottom));
    }
    if (!animate) {
        DrawCardAsItLies(card, at.x, at.y, false, canvas, pileIndex);
        return;
    }
    // The card first shifts by a seventh of its size. For a 71×96 card that is 10×13 pixels, and
    // the move starts from there.
    const int dx = static_cast<int>(cardWidth() / 7.0), dy = static_cast<int>(cardHeight() / 7.0);
    const Rect source = cardPlace({sourceX, sourceY});
    const bool faceUp = card >= 1 && !fnIsFaceDown(card);
    fnWaitMs(2);
    // A face-up card is shown at the source, covered by a back, and redrawn at the shifted place.
    // A face-down card is only drawn as a back at the shifted place.
    if (faceUp) {
        fnDrawCard(card, sourceX, sourceY, true, Surface::Window, pileIndex);
        if (repairSource)
            fnCopyCornersFromBackground(Surface::BackBuffer, source);
        fnWaitMs(2);
        fnDrawCardBack(sourceX, sourceY, cardHeight(), false, Surface::Window);
        fnDrawCard(card, sourceX + dx, sourceY + dy, true, Surface::Window, pileIndex);
    } else {
        if (repairSource)
            fnCopyCornersFromBackground(Surface::BackBuffer, source);
        fnDrawCardBack(sourceX + dx, sourceY + dy, cardHeight(), false, Surface::Window);
    }
    fnWaitMs(1);
    fnAnimateCardMove(faceUp ? card : kCardBack, sourceX + dx, sourceY + dy, at.x, at.y, true, true,
                      false, true);
    // The animation draws on the window; the back buffer gets the card at its final place
    // afterwards.
    DrawCardAsItLies(card, at.x, at.y, false, Surface::BackBuffer, pileIndex);
}

void RedrawTableauPilesReaching(const Rect& area) {
    std::vector<bool> reaching(static_cast<std::size_t>(fnTableauCount()));
    Rect drawn = area;
    int cards = 0;
    for (int i = 0; i < fnTableauCount(); ++i) {
        if (!present({fnTableauX(i), fnTableauY(i)}))
            continue;
        const std::string name = "Fila" + std::to_string(i + 1);
        const std::string& pile = sharedObjects.FilaPiles[static_cast<std::size_t>(i)];
        // The pile's covered area is the union of all its card places; piles whose area misses
        // `area` are not drawn.
        const int n = std::max(cardCount(pile), 1); // an empty pile shows its base
        Rect covered;
        for (int k = 0; k < n; ++k)
            covered = united(covered, cardPlace(pileCardPlace(name, i, k, n)));
        if (covered.intersected(area).isEmpty())
            continue;
        reaching[static_cast<std::size_t>(i)] = true;
        drawn = united(drawn, covered);
        // cards is the longest reaching pile, at least 1. It stays 0 only when no pile reaches,
        // and then nothing is drawn.
        cards = std::max(cards, n);
    }
    if (cards == 0)
        return;
    // The piles are drawn whole, then all but the area is put back: outside it they may lie
    // under piles that are not drawn again.
    Bitmap& buffer = sharedObjects.BackBuffer;
    const int scroll = mainWindow.ScrollBarPosition;
    Bitmap kept(drawn.width(), drawn.height());
    kept.copyFrom({0, 0}, buffer, drawn.translated(0, scroll));
    inTableauOrder(cards, [&](int i, int k) {
        if (reaching[static_cast<std::size_t>(i)])
            DrawPileCard("Fila", sharedObjects.FilaPiles[static_cast<std::size_t>(i)], i, true,
                         Surface::BackBuffer, false, 0, 0, k);
    });
    // The new drawing inside the area is taken out before the saved copy is restored; otherwise
    // restoring would erase it. Pasting it back leaves only the area changed.
    Bitmap inside(area.width(), area.height());
    inside.copyFrom({0, 0}, buffer, area.translated(0, scroll));
    buffer.copyFrom({drawn.left, drawn.top + scroll}, kept, kept.rect());
    buffer.copyFrom({area.left, area.top + scroll}, inside, inside.rect());
}

void fnDrawTable(Surface canvas, bool dealAnimation) {
    // Nothing is drawn until the table is marked ready. Scroll and table height restart at 0, so
    // the draws below compute the height afresh.
    if (!mainWindow.TableReady)
        return;
    mainWindow.ScrollBarPosition = 0;
    engineScalars.ScrollOffset = 0;
    engineScalars.TableHeight = 0;
    auto pileHasCards = [](const StringList& piles, int count) {
        for (int i = 0; i < count && i < static_cast<int>(piles.size()); ++i)
            if (!piles[static_cast<std::size_t>(i)].empty())
                return true;
        return false;
    };
    const bool hasCards = pileHasCards(sharedObjects.FilaPiles, fnTableauCount()) ||
                          pileHasCards(sharedObjects.AppoggPiles, fnReserveCount());
    // With a deal animation and any fan but rows, all bases are drawn first so cards fly onto
    // visible bases.
    if (dealAnimation && gameWord(kTableauFanWord) != kRowFan) {
        DrawAllPileBases(canvas);
        if (canvas != Surface::BackBuffer)
            DrawAllPileBases(Surface::BackBuffer);
    }

    // The stock group first: it gives the deal source its place.
    DrawStockWasteFoundations(Surface::BackBuffer, dealAnimation, 0, kNoDealSource, 0);
    int dealSource = kNoDealSource;
    Point source;
    if (dealAnimation && hasCards) {
        // The stock group deals from where its top card is drawn.
        const std::pair<int, Point> candidates[] = {
            {kDealFromStock, stockDrawPlace(kStockLine)},
            {kDealFromWaste, stockDrawPlace(kWasteLine)},
            {kDealFromReserve, sharedObjects.AppoggPiles[0].size() <= 3
                                   ? Point{fnReserveX(0), fnReserveY(0)}
                                   : Point{kAbsentPile, kAbsentPile}},
            {kDealFromDiscard, stockDrawPlace(kDiscardLine)},
            {kDealFromFoundation, Point{fnFoundationX(0), fnFoundationY(0)}},
        };
        for (const auto& [kind, place] : candidates)
            if (present(place)) {
                dealSource = kind;
                source = place;
                break;
            }
    }
    // The source shows a card back, and the whole back buffer is flipped to the window before the
    // shuffle sound and the flying cards start.
    if (dealSource != kNoDealSource) {
        fnDrawCardBack(source.x, source.y, cardHeight(), false, Surface::BackBuffer);
        fnFlipBackBuffer(windowCanvas());
        showWholeWindow();
        fnWaitMs(100);
        fnPlaySoundLoop("Shuffle", fnReadSettingsField(kShuffleSoundPosition, 1) == "Y");
    } else if (canvas != Surface::BackBuffer) {
        DrawStockWasteFoundations(canvas, false, 0, kNoDealSource, 0);
    }

    const bool animate = dealSource != kNoDealSource;
    // Cards leave a source other than a full stock with its corners showing the background.
    const bool repairSource = dealSource != kDealFromStock || stockLine(kStockLine).empty();
    for (int i = 0; i < fnReserveCount(); ++i) {
        // Reserve 0 is skipped when it is the deal source; its own cards are redrawn once the deal
        // ends.
        if (!present({fnReserveX(i), fnReserveY(i)}) || (i == 0 && dealSource == kDealFromReserve))
            continue;
        const std::string pile = sharedObjects.AppoggPiles[static_cast<std::size_t>(i)];
        for (int k = 0; k < std::max(cardCount(pile), 1); ++k)
            DrawPileCard("Appogg", pile, i, repairSource, canvas, animate, source.y, source.x, k);
    }
    const int longest = fnLongestTableauPile();
    auto drawTableauCard = [&](int i, int k) {
        if (!present({fnTableauX(i), fnTableauY(i)}))
            return;
        const std::string pile = sharedObjects.FilaPiles[static_cast<std::size_t>(i)];
        DrawPileCard("Fila", pile, i, repairSource, canvas, animate, source.y, source.x, k);
    };
    inTableauOrder(std::max(longest, 1), drawTableauCard);

    // After the deal the source pile is redrawn on the back buffer, since the flights drew backs
    // over it, and the whole window is repainted from it.
    if (animate) {
        fnStopSound();
        switch (dealSource) {
        case kDealFromStock:
        case kDealFromWaste: {
            const int place = dealSource == kDealFromStock ? kStockLine : kWasteLine;
            RedrawPileTop(place == kStockLine ? "Mazzo" : "Mazzo_Vis", 0, Surface::BackBuffer);
            break;
        }
        case kDealFromReserve:
            RedrawPile("Appogg1", 0, 0, Surface::BackBuffer, false);
            break;
        case kDealFromDiscard:
            if (stockLine(kDiscardLine).empty())
                fnDrawPileBase(kDiscardBase, source.x, source.y, Surface::BackBuffer, 0);
            else
                fnDrawCard(topCard(stockLine(kDiscardLine)), source.x, source.y, true,
                           Surface::BackBuffer, 0);
            break;
        case kDealFromFoundation:
            RedrawPileTop("Dest1", 0, Surface::BackBuffer);
            break;
        default:
            break;
        }
        repaintFromBackBuffer(windowCanvas().rect());
    }
    mainWindow.TableDrawn = true;
}

// Lays out and repaints everything from scratch onto the back buffer, flips it to the window, then
// inverts the selection on both surfaces. The selection is redone only when tableau piles exist.
void RedrawTable() {
    fnLayoutTable();
    fnPaintConfiguredBackground(sharedObjects.BackBuffer);
    fnDrawTable(Surface::BackBuffer, false);
    fnFlipBackBuffer(windowCanvas());
    if (!sharedObjects.FilaPiles.empty()) {
        DrawSelection(Surface::BackBuffer, false);
        DrawSelection(Surface::Window, true);
    }
    showWholeWindow();
}

} // namespace solitaire
