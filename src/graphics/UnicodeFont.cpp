/*
 * Turns UTF-8 texts into glyphs and draws them, centred, from an atlas texture. Layout splits a
 * text into lines, picks a face per letter, orders mixed directions, shapes each piece and caches
 * the result by text; it touches no texture. Draw then has PlaceGlyphs rasterise the glyphs the
 * atlas lacks and sends one strip per glyph in each of up to three passes. The two halves meet in
 * the glyph key: face index in the upper 32 bits, glyph number in the lower, or kBoxKey for a
 * missing letter. Faces are therefore only appended, never moved or removed.
 */
#include "graphics/UnicodeFont.h"

#include <ft2build.h>
#include <freetype/freetype.h>
#include <freetype/ftglyph.h>
#include <freetype/ftstroke.h>
#include <fontconfig/fontconfig.h>
#include <harfbuzz/hb-ft.h>
#include <harfbuzz/hb.h>
#include <unicode/ubidi.h>
#include <unicode/uscript.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/Utils.h"
#include "platform/IniFile.h"

namespace {

// The key of the box drawn for a letter no face has (face bits all set).
constexpr uint64_t kBoxFace = 0xFF;
// AddFace stops at kMostFaces, so no real face index reaches 0xFF and the box key cannot clash
// with a glyph's.
constexpr uint64_t kBoxKey = kBoxFace << 32;
// At most this many faces in a chain, fallbacks included: later letters that need yet another
// face are boxes.
constexpr int kMostFaces = 24;
// At most this many glyphs of laid-out texts are kept (about 6 MB); past it the cache starts
// again (texts in use stay alive with their actors).
constexpr size_t kMostCachedGlyphs = 256 * 1024;
// The atlas: cells for the style's largest glyph, 512 pixels square at first, 2048 at most.
constexpr int kFirstAtlas = 512, kLargestAtlas = 2048;

// FaceFor packs a language into two bits of its key, so the values must stay within 0 to 3; they
// also index kLanguageTags.
enum Language { LANG_NONE, LANG_JA, LANG_KO, LANG_ZH };
const char* const kLanguageTags[] = {"", "ja", "ko", "zh-cn"};

// One FreeType library for all fonts, started on first use and kept until the process ends. Null
// when it cannot start: AddFace then loads nothing and letters become boxes.
FT_Library Library() {
  static FT_Library library = [] {
    FT_Library made = nullptr;
    if (FT_Init_FreeType(&made) != 0) made = nullptr;
    return made;
  }();
  return library;
}

// FcInit runs once; a failure is remembered and not tried again.
bool FontconfigReady() {
  static const bool bReady = FcInit() == FcTrue;
  return bReady;
}

// Every letter some installed font has, so that a letter none has costs no font search. Freed
// at exit (fontconfig's sets hold their parts by offsets, which a leak checker cannot follow).
const FcCharSet* InstalledLetters() {
  struct Letters {
    FcCharSet* pSet;
    ~Letters() { FcCharSetDestroy(pSet); }
  };
  static const Letters all{[] {
    FcCharSet* pUnion = FcCharSetCreate();
    // The set stays empty but valid, so the destructor has something to free.
    if (!FontconfigReady()) return pUnion;
    FcPattern* pAny = FcPatternCreate();
    FcObjectSet* pWanted = FcObjectSetBuild(FC_CHARSET, nullptr);
    if (FcFontSet* pSet = FcFontList(nullptr, pAny, pWanted)) {
      for (int i = 0; i < pSet->nfont; ++i) {
        // pChars will belong to its pattern and must not be freed here; merging adds its letters
        // to pUnion.
        FcCharSet* pChars = nullptr;
        if (FcPatternGetCharSet(pSet->fonts[i], FC_CHARSET, 0, &pChars) == FcResultMatch)
          FcCharSetMerge(pUnion, pChars, nullptr);
      }
      FcFontSetDestroy(pSet);
    }
    FcObjectSetDestroy(pWanted);
    FcPatternDestroy(pAny);
    return pUnion;
  }()};
  return all.pSet;
}

// Which CJK forms the text wants: kana make it Japanese, Hangul Korean; Han characters alone
// are taken as Japanese, the language most dance-game songs with them are in.
Language GuessLanguage(const std::vector<uint32_t>& codes) {
  bool bHan = false;
  for (const uint32_t c : codes) {
    if ((c >= 0x3040 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0xFF66 && c <= 0xFF9F)) return LANG_JA;
    if ((c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) || (c >= 0xAC00 && c <= 0xD7AF)) return LANG_KO;
    // Han only sets a flag, because kana or Hangul further on still decides: Han followed by
    // Hangul is Korean. The first kana or Hangul found ends the search.
    if ((c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF)) bHan = true;
  }
  return bHan ? LANG_JA : LANG_NONE;
}

// Reads RRGGBBAA and moves the alpha to the front: "11223344" becomes 0x44112233. Another length,
// or a character that is not hexadecimal at the end, gives uDefault.
uint32_t ParseColor(const std::string& sHex, uint32_t uDefault) {
  if (sHex.size() != 8) return uDefault;
  char* pEnd = nullptr;
  const unsigned long rgba = std::strtoul(sHex.c_str(), &pEnd, 16);
  if (pEnd != sHex.c_str() + 8) return uDefault;
  return static_cast<uint32_t>((rgba & 0xFF) << 24 | (rgba >> 8));
}

// One 8-bit channel as 0 to 1; shift 24 is alpha, 16 red, 8 green and 0 blue.
float Channel(uint32_t color, int shift) { return static_cast<float>((color >> shift) & 0xFF) / 255.0f; }

// The colour a of the way from c0 to c1, each 0xAARRGGBB.
uint32_t MixColor(uint32_t c0, uint32_t c1, float a) {
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    // Alpha is mixed like the colours: 0.2 of the way from 0xFF000000 to 0xFFFFFFFF is 0xFF333333,
    // since 0.2 x 255 = 51 = 0x33.
    const float v = Channel(c0, shift) + (Channel(c1, shift) - Channel(c0, shift)) * a;
    out |= static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)) << shift;
  }
  return out;
}

// An 8-bit coverage picture with its top-left corner's place from the glyph origin (y down).
struct Mask {
  int width = 0, height = 0, left = 0, top = 0;
  std::vector<uint8_t> alpha;
  // x and y count from the glyph origin, not from the picture's corner, so a body and a rim of
  // different sizes can be read at the same point; outside the picture the coverage is 0.
  uint8_t At(int x, int y) const {
    x -= left;
    y -= top;
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    return alpha[static_cast<size_t>(y) * width + x];
  }
};

// The glyph's outline, grown outwards by fRadius pixels when above 0, rendered to coverage.
bool RenderMask(FT_Glyph source, FT_Stroker stroker, float fRadius, Mask& mask) {
  // Works on a copy, as stroking and rendering replace the glyph and PlaceGlyphs may render the
  // same source twice.
  FT_Glyph glyph = nullptr;
  if (FT_Glyph_Copy(source, &glyph) != 0) return false;
  if (fRadius > 0 && glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
    // FreeType takes the radius in 1/64 pixel: 1.5 becomes 96.
    FT_Stroker_Set(stroker, static_cast<FT_Fixed>(fRadius * 64), FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND,
                   0);
    // The 0 asks for the outer border and the 1 frees the glyph being replaced.
    FT_Glyph_StrokeBorder(&glyph, stroker, 0, 1);
  }
  if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0) {
    // After a failure glyph is still the unrendered copy, which has to be freed.
    FT_Done_Glyph(glyph);
    return false;
  }
  const auto* pBitmap = reinterpret_cast<FT_BitmapGlyph>(glyph);
  const FT_Bitmap& bitmap = pBitmap->bitmap;
  mask.width = static_cast<int>(bitmap.width);
  mask.height = static_cast<int>(bitmap.rows);
  mask.left = pBitmap->left;
  // FreeType counts top upwards from the baseline, the mask downwards: a bitmap reaching 18 pixels
  // above the baseline gets top -18.
  mask.top = -pBitmap->top;
  mask.alpha.assign(static_cast<size_t>(mask.width) * mask.height, 0);
  for (int y = 0; y < mask.height; ++y) {
    const unsigned char* pRow = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
    for (int x = 0; x < mask.width; ++x) {
      // Mono rows hold eight pixels a byte, highest bit first: x = 10 is byte 1, bit 0x20. Gray
      // rows hold the coverage itself.
      uint8_t value;
      if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
        value = (pRow[x / 8] & (0x80 >> (x % 8))) != 0 ? 255 : 0;
      else if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY)
        value = pRow[x];
      else
        value = 0;
      mask.alpha[static_cast<size_t>(y) * mask.width + x] = value;
    }
  }
  FT_Done_Glyph(glyph);
  return true;
}

// A hollow rectangle, the box of a missing letter: x0..x1 by y0..y1 from the origin, a
// line iThick pixels wide.
void BoxMask(int x0, int y0, int x1, int y1, int iThick, Mask& mask) {
  mask.left = x0;
  mask.top = y0;
  // x1 and y1 are exclusive, and at least one pixel remains each way.
  mask.width = std::max(x1 - x0, 1);
  mask.height = std::max(y1 - y0, 1);
  mask.alpha.assign(static_cast<size_t>(mask.width) * mask.height, 0);
  for (int y = 0; y < mask.height; ++y)
    for (int x = 0; x < mask.width; ++x) {
      const bool bEdge = x < iThick || y < iThick || x >= mask.width - iThick || y >= mask.height - iThick;
      if (bEdge) mask.alpha[static_cast<size_t>(y) * mask.width + x] = 255;
    }
}

// Holds raw handles without a destructor, because AddFace copies the struct into the vector;
// Impl's destructor frees each pair once.
struct Face {
  FT_Face ft = nullptr;
  hb_font_t* hb = nullptr;
  std::string sFile;
  int iIndex = 0;
  Language lang = LANG_NONE;
};

}  // namespace

// A missing file or Face section gives the default style, and a missing key that field's default.
// Numbers out of range are clamped rather than refused, so the font can rely on the ranges.
UnicodeFontStyle UnicodeFontStyle::FromFaceFile(const std::string& sGamePath) {
  UnicodeFontStyle style;
  IniFile ini;
  ini.SetFilePath(sGamePath);
  if (!ini.ReadIniFile()) return style;
  const IniFile::KeyTable* pFace = ini.FindSection("Face");
  if (pFace == nullptr) return style;
  const auto number = [&](const char* key, float fDefault) {
    const auto found = pFace->find(key);
    if (found == pFace->end()) return fDefault;
    // Text without a number reads as 0 and then meets the clamp: a PixelSize of "abc" gives 4. NaN
    // would pass through a clamp, so values that are not finite keep the default.
    const float f = std::strtof(found->second.c_str(), nullptr);
    return std::isfinite(f) ? f : fDefault;
  };
  const auto text = [&](const char* key) {
    const auto found = pFace->find(key);
    return found == pFace->end() ? std::string() : found->second;
  };
  style.sFaceFile = text("File");
  style.fPixelSize = std::clamp(number("PixelSize", style.fPixelSize), 4.0f, 128.0f);
  style.fWeight = std::clamp(number("Weight", style.fWeight), 0.0f, 8.0f);
  style.fOutline = std::clamp(number("Outline", style.fOutline), 0.0f, 8.0f);
  // Read before Baseline and CapHeight because it limits both: Cell 32 with Baseline 40 gives a
  // baseline of 32.
  style.fCell = std::clamp(number("Cell", style.fCell), 4.0f, 256.0f);
  style.fBaseline = std::clamp(number("Baseline", style.fBaseline), 0.0f, style.fCell);
  // At least 1, because the shading in PlaceGlyphs divides by it.
  style.fCapHeight = std::clamp(number("CapHeight", style.fCapHeight), 1.0f, style.fCell);
  style.bShaded = number("Shaded", 0) != 0;
  style.uRimColor = ParseColor(text("RimColor"), style.uRimColor);
  style.uShadeColor = ParseColor(text("ShadeColor"), style.uShadeColor);
  return style;
}

// Holds the library objects that one font reuses from text to text. Face 0 is tried first for a
// letter; fallbacks follow in the order they were needed.
struct UnicodeFont::Impl {
  std::vector<Face> faces;
  bool bBold = false, bItalic = false;
  // The face for a code point in a language ((code << 2) | language): its index, or -1.
  std::unordered_map<uint64_t, int> faceFor;
  FT_Stroker stroker = nullptr;
  hb_buffer_t* pBuffer = nullptr;
  UBiDi* pBidi = nullptr;
  std::vector<uint8_t> picture;

  ~Impl() {
    // The HarfBuzz font holds its own reference to the FreeType face, so both must be released.
    for (Face& face : faces) {
      hb_font_destroy(face.hb);
      FT_Done_Face(face.ft);
    }
    if (stroker != nullptr) FT_Stroker_Done(stroker);
    hb_buffer_destroy(pBuffer);
    if (pBidi != nullptr) ubidi_close(pBidi);
  }

  // Loads face iIndex of the file at the style's size; -1 when it cannot.
  int AddFace(const std::string& sFile, int iIndex, Language lang, float fPixelSize) {
    // A face already loaded is shared, even when asked for under another language; it keeps the
    // language of its first use.
    for (size_t i = 0; i < faces.size(); ++i)
      if (faces[i].sFile == sFile && faces[i].iIndex == iIndex) return static_cast<int>(i);
    if (Library() == nullptr || static_cast<int>(faces.size()) >= kMostFaces) return -1;
    Face face;
    if (FT_New_Face(Library(), sFile.c_str(), iIndex, &face.ft) != 0) return -1;
    // At 72 dpi a point is a pixel, so the size goes in as pixels times 64: 20 becomes 1280. A
    // face with only fixed bitmap sizes may refuse it and then takes its first size.
    if (FT_Set_Char_Size(face.ft, 0, static_cast<FT_F26Dot6>(std::lround(fPixelSize * 64)), 72, 72) != 0 &&
        face.ft->num_fixed_sizes > 0)
      FT_Select_Size(face.ft, 0);
    face.hb = hb_ft_font_create_referenced(face.ft);
    // Must match the unhinted loading in PlaceGlyphs, or the advances would not fit the rendered
    // shapes.
    hb_ft_font_set_load_flags(face.hb, FT_LOAD_NO_HINTING);
    face.sFile = sFile;
    face.iIndex = iIndex;
    face.lang = lang;
    faces.push_back(face);
    return static_cast<int>(faces.size()) - 1;
  }

  // Glyph index 0 means that the face lacks the letter; a face index of -1 has no letters.
  bool Has(int iFace, uint32_t code) const {
    return iFace >= 0 && FT_Get_Char_Index(faces[static_cast<size_t>(iFace)].ft, code) != 0;
  }

  // The installed face fontconfig ranks first for the pattern among those with the letter.
  bool AskFontconfig(uint32_t code, Language lang, std::string& sFile, int& iIndex) const {
    if (!FontconfigReady()) return false;
    // A code of 0 asks for a face without naming a letter, as the constructor does, and skips this
    // test.
    if (code != 0 && !FcCharSetHasChar(InstalledLetters(), code)) return false;
    FcPattern* pPattern = FcPatternCreate();
    FcPatternAddString(pPattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    FcPatternAddInteger(pPattern, FC_WEIGHT, bBold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    if (bItalic) FcPatternAddInteger(pPattern, FC_SLANT, FC_SLANT_ITALIC);
    if (lang != LANG_NONE) FcPatternAddString(pPattern, FC_LANG, reinterpret_cast<const FcChar8*>(kLanguageTags[lang]));
    if (code != 0) {
      FcCharSet* pChars = FcCharSetCreate();
      FcCharSetAddChar(pChars, code);
      FcPatternAddCharSet(pPattern, FC_CHARSET, pChars);
      // The pattern keeps the set for itself, so this reference can go.
      FcCharSetDestroy(pChars);
    }
    // Fontconfig needs both substitutions, the configured rules and then the defaults, before it
    // can sort.
    FcConfigSubstitute(nullptr, pPattern, FcMatchPattern);
    FcDefaultSubstitute(pPattern);
    FcResult result = FcResultNoMatch;
    FcFontSet* pSet = FcFontSort(nullptr, pPattern, FcFalse, nullptr, &result);
    bool bFound = false;
    for (int i = 0; pSet != nullptr && i < pSet->nfont && !bFound; ++i) {
      FcPattern* pFont = pSet->fonts[i];
      FcCharSet* pChars = nullptr;
      FcChar8* pFile = nullptr;
      // The sort only ranks the fonts and does not leave out those without the letter, so each is
      // checked.
      if (code != 0 && (FcPatternGetCharSet(pFont, FC_CHARSET, 0, &pChars) != FcResultMatch ||
                        !FcCharSetHasChar(pChars, code)))
        continue;
      if (FcPatternGetString(pFont, FC_FILE, 0, &pFile) != FcResultMatch) continue;
      int index = 0;
      FcPatternGetInteger(pFont, FC_INDEX, 0, &index);
      // pFile belongs to the set, so the name is copied before the set is destroyed.
      sFile = reinterpret_cast<const char*>(pFile);
      iIndex = index;
      bFound = true;
    }
    if (pSet != nullptr) FcFontSetDestroy(pSet);
    FcPatternDestroy(pPattern);
    return bFound;
  }

  // The face that draws the letter: the game's own, else one loaded before for the language,
  // else the one fontconfig finds; -1 when none has it.
  int FaceFor(uint32_t code, Language lang, float fPixelSize) {
    // Reads face 0 without a check, so at least one face must be loaded; Layout sees to that
    // before calling.
    if (Has(0, code)) return 0;
    const uint64_t key = static_cast<uint64_t>(code) << 2 | static_cast<uint64_t>(lang);
    if (const auto found = faceFor.find(key); found != faceFor.end()) return found->second;
    int iFace = -1;
    // Only fallbacks loaded for the same language count, because a Han letter can have another
    // form in another language's font.
    for (size_t i = 1; i < faces.size() && iFace < 0; ++i)
      if (faces[i].lang == lang && Has(static_cast<int>(i), code)) iFace = static_cast<int>(i);
    std::string sFile;
    int iIndex = 0;
    if (iFace < 0 && AskFontconfig(code, lang, sFile, iIndex)) {
      iFace = AddFace(sFile, iIndex, lang, fPixelSize);
      if (!Has(iFace, code)) iFace = -1;
    }
    // A -1 is kept too, so a letter without a face is searched for once per language.
    faceFor[key] = iFace;
    return iFace;
  }
};

// An atlas cell leaves 1.5 times the size for the letter, the rim on both sides and 4 pixels more:
// size 20 with a rim of 2 gives 30 + 4 + 4 = 38.
UnicodeFont::UnicodeFont(GraphicsDevice& device, const UnicodeFontStyle& style)
    : m_Style(style),
      m_Device(device),
      m_Atlas(device, static_cast<int>(std::ceil(style.fPixelSize * 1.5f + 2 * style.Rim())) + 4, kFirstAtlas,
              kLargestAtlas),
      m_pImpl(std::make_unique<Impl>()) {
  Impl& d = *m_pImpl;
  if (Library() != nullptr) FT_Stroker_New(Library(), &d.stroker);
  d.pBuffer = hb_buffer_create();
  d.pBidi = ubidi_open();

  // The game's own face; without it, the sans face fontconfig offers first.
  if (d.AddFace(style.sFaceFile, 0, LANG_NONE, style.fPixelSize) < 0) {
    std::string sFile;
    int iIndex = 0;
    if (d.AskFontconfig(0, LANG_NONE, sFile, iIndex)) d.AddFace(sFile, iIndex, LANG_NONE, style.fPixelSize);
    if (d.faces.empty()) PrintWarning(FormatString("No font for players' texts (%s): letters show as boxes", style.sFaceFile.c_str()));
  }
  // Fallback searches ask for the weight and slant of face 0, so both are taken before a text is
  // laid out.
  if (!d.faces.empty()) {
    d.bBold = (d.faces[0].ft->style_flags & FT_STYLE_FLAG_BOLD) != 0;
    d.bItalic = (d.faces[0].ft->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
  }
}

UnicodeFont::~UnicodeFont() = default;

// Grows as Layout loads fallbacks.
int UnicodeFont::GetFaceCount() const { return static_cast<int>(m_pImpl->faces.size()); }
// An index outside 0 to GetFaceCount() - 1 throws std::out_of_range.
std::string UnicodeFont::GetFaceFile(int i) const { return m_pImpl->faces.at(static_cast<size_t>(i)).sFile; }
bool UnicodeFont::HasFace() const { return !m_pImpl->faces.empty(); }

// The same text gives the same object while it is cached, and PlaceGlyphs writes atlas slots into
// it. Glyph positions count from the line's left edge and baseline, y down.
std::shared_ptr<LaidText> UnicodeFont::Layout(const std::string& sUtf8) {
  if (const auto found = m_Layouts.find(sUtf8); found != m_Layouts.end()) return found->second;
  if (m_uCachedGlyphs >= kMostCachedGlyphs) {
    m_Layouts.clear();
    m_uCachedGlyphs = 0;
  }
  Impl& d = *m_pImpl;
  auto pText = std::make_shared<LaidText>();
  const float fRim = m_Style.Rim();
  const float fBoxAdvance = std::round(m_Style.fPixelSize * 0.6f + fRim);

  // UTF-16 for ICU, bad bytes replaced; then the code points, each with its UTF-16 index.
  std::vector<UChar> utf16(sUtf8.size() + 1);
  int32_t iLength16 = 0;
  UErrorCode error = U_ZERO_ERROR;
  // The buffer is large enough: UTF-16 never needs more units than the UTF-8 had bytes, and one is
  // added for the terminator.
  u_strFromUTF8WithSub(utf16.data(), static_cast<int32_t>(utf16.size()), &iLength16, sUtf8.data(),
                       static_cast<int32_t>(sUtf8.size()), 0xFFFD, nullptr, &error);
  // A failed conversion is laid out as one empty line.
  if (U_FAILURE(error)) iLength16 = 0;

  size_t iLineStart = 0;
  // Lays the units iFrom16 to iTo16 - 1 as one line at the end of pText. An empty line stays in
  // the list without glyphs, as Draw places lines by their index.
  const auto layLine = [&](int32_t iFrom16, int32_t iTo16) {
    LaidLine& line = pText->lines.emplace_back();
    std::vector<uint32_t> codes;
    // Maps each UTF-16 unit to its code point, with one more entry for the end, because ICU
    // reports runs in units while faces and shaping go by code points. A letter, a surrogate pair
    // and a letter give 0, 1, 1, 2 and 3.
    std::vector<int32_t> codeAt16(static_cast<size_t>(iTo16 - iFrom16) + 1, -1);
    for (int32_t i = iFrom16; i < iTo16;) {
      codeAt16[static_cast<size_t>(i - iFrom16)] = static_cast<int32_t>(codes.size());
      UChar32 c;
      U16_NEXT(utf16.data(), i, iTo16, c);
      // A lone surrogate is no letter; as 0xFFFD it becomes a box.
      if (U_IS_SURROGATE(c)) c = 0xFFFD;
      codes.push_back(static_cast<uint32_t>(c));
    }
    // A trailing surrogate's index maps to its letter too.
    for (size_t i = 1; i < codeAt16.size(); ++i)
      if (codeAt16[i] < 0) codeAt16[i] = codeAt16[i - 1];
    codeAt16.back() = static_cast<int32_t>(codes.size());
    if (codes.empty()) return;
    const Language lang = GuessLanguage(codes);

    // Each letter's face; spaces, punctuation and marks stay in the face before them when it has them.
    std::vector<int> faceOf(codes.size(), -1);
    // The last real face chosen; boxes leave it alone, so a space after one can still stay with
    // the text before.
    int iCurrent = -1;
    for (size_t i = 0; i < codes.size(); ++i) {
      const uint32_t c = codes[i];
      UErrorCode scriptError = U_ZERO_ERROR;
      const UScriptCode script = uscript_getScript(static_cast<UChar32>(c), &scriptError);
      int iFace;
      // Replacement characters are boxes whatever the faces hold, and without faces FaceFor must
      // not be called.
      if (c == 0xFFFD || d.faces.empty())
        iFace = -1;
      else if ((script == USCRIPT_COMMON || script == USCRIPT_INHERITED) && d.Has(iCurrent, c))
        iFace = iCurrent;
      else
        iFace = d.FaceFor(c, lang, m_Style.fPixelSize);
      faceOf[i] = iFace;
      if (iFace >= 0) iCurrent = iFace;
    }

    // Visual runs, left to right; each cut where the face changes.
    UErrorCode bidiError = U_ZERO_ERROR;
    int32_t iRuns = 1;
    // The paragraph is the line alone, so run positions count from iFrom16 as codeAt16 does. Its
    // direction comes from the first strong letter, left to right without one. If ICU fails, the
    // line is treated as one left-to-right run.
    ubidi_setPara(d.pBidi, utf16.data() + iFrom16, iTo16 - iFrom16, UBIDI_DEFAULT_LTR, nullptr, &bidiError);
    if (U_SUCCESS(bidiError)) iRuns = ubidi_countRuns(d.pBidi, &bidiError);
    const bool bBidi = U_SUCCESS(bidiError);
    if (!bBidi) iRuns = 1;
    float fPen = 0;
    for (int32_t r = 0; r < iRuns; ++r) {
      int32_t iStart16 = 0, iLength = iTo16 - iFrom16;
      UBiDiDirection direction = UBIDI_LTR;
      if (bBidi) direction = ubidi_getVisualRun(d.pBidi, r, &iStart16, &iLength);
      const size_t first = static_cast<size_t>(codeAt16[static_cast<size_t>(iStart16)]);
      const size_t end = static_cast<size_t>(codeAt16[static_cast<size_t>(iStart16 + iLength)]);
      // Pieces are found in reading order; in a right-to-left run the last one stands leftmost,
      // hence the reversal below.
      std::vector<std::pair<size_t, size_t>> pieces;
      for (size_t i = first; i < end;) {
        size_t j = i + 1;
        while (j < end && faceOf[j] == faceOf[i]) ++j;
        pieces.emplace_back(i, j);
        i = j;
      }
      const bool bRtl = direction == UBIDI_RTL;
      if (bRtl) std::reverse(pieces.begin(), pieces.end());
      for (const auto& [from, to] : pieces) {
        const int iFace = faceOf[from];
        if (iFace < 0) {
          for (size_t i = from; i < to; ++i) {
            // A slot of -1 means not placed in the atlas yet.
            line.glyphs.push_back({kBoxKey, fPen, 0, -1});
            fPen += fBoxAdvance;
            ++pText->iMissing;
          }
          continue;
        }
        // Clearing also drops direction, language and script, so they are set anew for each piece.
        hb_buffer_clear_contents(d.pBuffer);
        // The whole line is passed with the piece marked in it, so that HarfBuzz sees the
        // neighbours; joining scripts such as Arabic need them where a piece is cut.
        hb_buffer_add_utf32(d.pBuffer, codes.data(), static_cast<int>(codes.size()), static_cast<unsigned>(from),
                            static_cast<int>(to - from));
        hb_buffer_set_direction(d.pBuffer, bRtl ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
        if (lang != LANG_NONE) hb_buffer_set_language(d.pBuffer, hb_language_from_string(kLanguageTags[lang], -1));
        // Fills in only what is still unset: the script, and the language when none was guessed.
        hb_buffer_guess_segment_properties(d.pBuffer);
        // No kerning: the bitmap fonts have none, and a Latin title keeps their width.
        static const hb_feature_t kNoKerning = {HB_TAG('k', 'e', 'r', 'n'), 0, HB_FEATURE_GLOBAL_START,
                                                HB_FEATURE_GLOBAL_END};
        // HarfBuzz returns right-to-left glyphs already in order from left to right, so the pen
        // moves right in both directions.
        hb_shape(d.faces[static_cast<size_t>(iFace)].hb, d.pBuffer, &kNoKerning, 1);
        unsigned iGlyphs = 0;
        const hb_glyph_info_t* pInfo = hb_buffer_get_glyph_infos(d.pBuffer, &iGlyphs);
        const hb_glyph_position_t* pPos = hb_buffer_get_glyph_positions(d.pBuffer, &iGlyphs);
        for (unsigned g = 0; g < iGlyphs; ++g) {
          // Glyph 0 is the face's own sign for a missing letter and is replaced by the box. Face 2
          // with glyph 65 gives the key 0x200000041.
          const uint64_t key = pInfo[g].codepoint == 0 ? kBoxKey
                                                       : static_cast<uint64_t>(iFace) << 32 | pInfo[g].codepoint;
          if (pInfo[g].codepoint == 0) ++pText->iMissing;
          // HarfBuzz positions are in 1/64 pixel with y upwards, hence the division and the minus
          // sign.
          line.glyphs.push_back(
              {key, fPen + static_cast<float>(pPos[g].x_offset) / 64.0f, -static_cast<float>(pPos[g].y_offset) / 64.0f, -1});
          const float fAdvance = static_cast<float>(pPos[g].x_advance) / 64.0f;
          // A glyph without an advance, such as a combining mark, leaves the pen where it is.
          // Others get room for the rim and a whole number of pixels: 9.4 with a rim of 2 moves
          // the pen by 11.
          if (pInfo[g].codepoint == 0)
            fPen += fBoxAdvance;
          else if (fAdvance != 0)
            fPen += std::round(fAdvance + fRim);
        }
      }
    }
    line.fWidth = fPen;
    pText->fWidest = std::max(pText->fWidest, fPen);
  };

  // Lines end at "\n"; a "\r" before it is dropped.
  for (int32_t i = 0; i <= iLength16; ++i) {
    // i runs up to iLength16 itself to close the last line. "A\r\n\nB" gives "A", an empty line
    // and "B"; a text ending in a line break gets an empty last line.
    if (i == iLength16 || utf16[static_cast<size_t>(i)] == u'\n') {
      int32_t iEnd = i;
      if (iEnd > static_cast<int32_t>(iLineStart) && utf16[static_cast<size_t>(iEnd - 1)] == u'\r') --iEnd;
      layLine(static_cast<int32_t>(iLineStart), iEnd);
      iLineStart = static_cast<size_t>(i) + 1;
    }
  }
  // One extra per line, so that texts without glyphs count towards the limit too.
  for (const LaidLine& line : pText->lines) m_uCachedGlyphs += line.glyphs.size() + 1;
  m_Layouts[sUtf8] = pText;
  return pText;
}

// Gives each glyph an atlas slot, rasterising those that Find does not return. False when the
// atlas changed its generation on the way, as slots given earlier in the pass are then out of
// date. True also when Insert fails, so that Draw does not try again.
bool UnicodeFont::PlaceGlyphs(LaidText& text) {
  Impl& d = *m_pImpl;
  const int iGeneration = m_Atlas.GetGeneration();
  const float fRim = m_Style.Rim();
  for (LaidLine& line : text.lines) {
    for (LaidGlyph& glyph : line.glyphs) {
      glyph.iSlot = m_Atlas.Find(glyph.key, glyph.iSlot);
      if (glyph.iSlot >= 0) continue;

      // Rasterise: the body (the glyph grown by half the stroke) over the rim (grown by the rim).
      Mask body, rim;
      const uint64_t iFace = glyph.key >> 32;
      bool bDrawn = false;
      if (iFace != kBoxFace && iFace < d.faces.size()) {
        FT_Face face = d.faces[iFace].ft;
        FT_Glyph source = nullptr;
        if (FT_Load_Glyph(face, static_cast<FT_UInt>(glyph.key & 0xFFFFFFFF), FT_LOAD_NO_HINTING) == 0 &&
            FT_Get_Glyph(face->glyph, &source) == 0) {
          bDrawn = RenderMask(source, d.stroker, m_Style.fWeight / 2, body);
          if (bDrawn && m_Style.fOutline > 0) RenderMask(source, d.stroker, fRim, rim);
          FT_Done_Glyph(source);
        }
      }
      // Reached for box keys, and also when a face's glyph cannot be loaded or rendered.
      if (!bDrawn) {
        const float fSize = m_Style.fPixelSize;
        const int x0 = static_cast<int>(std::lround(fRim / 2 + fSize * 0.08f));
        const int x1 = x0 + static_cast<int>(std::lround(fSize * 0.45f));
        const int y1 = 0, y0 = -static_cast<int>(std::lround(m_Style.fCapHeight));
        const int iThick = std::max(2, static_cast<int>(std::lround(fSize / 12 + m_Style.fWeight)));
        BoxMask(x0, y0, x1, y1, iThick, body);
        if (m_Style.fOutline > 0) {
          const int r = static_cast<int>(std::lround(m_Style.fOutline));
          // The rim reaches r pixels beyond the body's line on both sides of it, so its own line
          // is 2r thicker: 3 with r = 2 gives 7.
          BoxMask(x0 - r, y0 - r, x1 + r, y1 + r, iThick + 2 * r, rim);
        }
      }

      // The union of both, in colour: white (or shaded) body over the rim colour.
      const bool bRim = rim.width > 0;
      const int left = bRim ? std::min(body.left, rim.left) : body.left;
      const int top = bRim ? std::min(body.top, rim.top) : body.top;
      const int right = bRim ? std::max(body.left + body.width, rim.left + rim.width) : body.left + body.width;
      const int bottom = bRim ? std::max(body.top + body.height, rim.top + rim.height) : body.top + body.height;
      // A picture larger than the atlas's room is cut at its right and bottom.
      const int width = std::min(right - left, m_Atlas.GetRoom()), height = std::min(bottom - top, m_Atlas.GetRoom());
      d.picture.assign(static_cast<size_t>(std::max(width, 0)) * std::max(height, 0) * 4, 0);
      const float fRimAlpha = Channel(m_Style.uRimColor, 24);
      for (int y = 0; y < height; ++y) {
        uint32_t bodyColor = 0xFFFFFFFF;
        if (m_Style.bShaded) {
          // t runs from 0 at cap height to 1 at the baseline, taken at pixel centres. With a cap
          // height of 20, row -5 has (-5 + 0.5 + 20) / 20 = 0.775, which is halfway into the shade
          // that begins at 0.55.
          const float t = std::clamp((static_cast<float>(top + y) + 0.5f + m_Style.fCapHeight) / m_Style.fCapHeight,
                                     0.0f, 1.0f);
          if (t > 0.55f) bodyColor = MixColor(0xFFFFFFFF, m_Style.uShadeColor | 0xFF000000, (t - 0.55f) / 0.45f);
        }
        for (int x = 0; x < width; ++x) {
          const float b = body.At(left + x, top + y) / 255.0f;
          const float r = bRim ? rim.At(left + x, top + y) / 255.0f * fRimAlpha : 0.0f;
          // The body lies over the rim: b = 0.25 and r = 0.5 give an alpha of 0.25 + 0.5 x 0.75 =
          // 0.625, in which the body has 0.25 / 0.625 = 0.4 of the colour.
          const float a = b + r * (1 - b);
          uint8_t* pPixel = &d.picture[(static_cast<size_t>(y) * width + x) * 4];
          // Clear pixels keep the 0 they were filled with, and the colour below is never divided
          // by zero.
          if (a <= 0) continue;
          const int shifts[3] = {16, 8, 0};
          for (int k = 0; k < 3; ++k) {
            // Divided by a because the colours are stored without the alpha multiplied in.
            const float v = (Channel(bodyColor, shifts[k]) * b + Channel(m_Style.uRimColor, shifts[k]) * r * (1 - b)) / a;
            pPixel[k] = static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
          }
          pPixel[3] = static_cast<uint8_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255));
        }
      }
      // A blank glyph such as a space goes in with size 0, and Draw skips it.
      glyph.iSlot = m_Atlas.Insert(glyph.key, d.picture.data(), std::max(width, 0), std::max(height, 0),
                                   static_cast<float>(left), static_cast<float>(top));
      if (glyph.iSlot < 0) return true;  // no texture: nothing can be drawn
    }
  }
  text.iGeneration = m_Atlas.GetGeneration();
  return m_Atlas.GetGeneration() == iGeneration;
}

// fX and fY are the centre of the whole block of lines. The device's transforms and blending are
// used as they stand, and the stage mode of the last pass stays set.
void UnicodeFont::Draw(LaidText& text, float fX, float fY, const TextPaint& paint) {
  if (text.lines.empty()) return;
  // A growth of the atlas drops every glyph: place them all again until one pass needs none.
  for (int i = 0; i < 4 && !PlaceGlyphs(text); ++i) {
  }
  if (m_Atlas.GetTexture() == 0) return;
  m_Device.BindTexture(m_Atlas.GetTexture());

  const float fCell = m_Style.fCell;
  const float fLines = static_cast<float>(text.lines.size());
  // Draws every placed glyph once, in one flat colour (shadow, glow) or in the corner colours,
  // moved right and down by fOffset.
  const auto pass = [&](StageMode mode, bool bFlat, uint32_t uFlat, float fOffset) {
    m_Device.SetStageMode(mode);
    for (size_t l = 0; l < text.lines.size(); ++l) {
      const LaidLine& line = text.lines[l];
      // With cells of 32 and fY = 100, a single line's cell starts at 84; two lines start at 68
      // and 100.
      const float fCellTop = fY + fCell * static_cast<float>(l) - fCell * (fLines - 1) / 2 - fCell / 2;
      const float fBaseline = fCellTop + m_Style.fBaseline + fOffset;
      const float fLeft = fX - line.fWidth / 2 + fOffset;
      for (const LaidGlyph& glyph : line.glyphs) {
        if (glyph.iSlot < 0) continue;
        const GlyphAtlas::Slot& slot = m_Atlas.GetSlot(glyph.iSlot);
        if (slot.width == 0 || slot.height == 0) continue;
        const float x0 = fLeft + glyph.fX + slot.left, y0 = fBaseline + glyph.fY + slot.top;
        const float x1 = x0 + static_cast<float>(slot.width), y1 = y0 + static_cast<float>(slot.height);
        // Strip order: bottom-left, top-left, bottom-right, top-right.
        Vertex v[4] = {{x0, y1, 0, 0, slot.u0, slot.v1},
                       {x0, y0, 0, 0, slot.u0, slot.v0},
                       {x1, y1, 0, 0, slot.u1, slot.v1},
                       {x1, y0, 0, 0, slot.u1, slot.v0}};
        if (bFlat) {
          for (Vertex& vertex : v) vertex.color = uFlat;
        } else {
          // The corner colours spread over the line's cell from top to bottom, as a bitmap
          // glyph's cell has them, and over the glyph from left to right.
          const float fTop = std::clamp((y0 - fOffset - fCellTop) / fCell, 0.0f, 1.0f);
          const float fBottom = std::clamp((y1 - fOffset - fCellTop) / fCell, 0.0f, 1.0f);
          // The corners run top-left, top-right, bottom-left, bottom-right. A glyph reaching from
          // a quarter to three quarters of the cell takes the mixtures at 0.25 and 0.75.
          const uint32_t leftTop = MixColor(paint.corners[0], paint.corners[2], fTop);
          const uint32_t leftBottom = MixColor(paint.corners[0], paint.corners[2], fBottom);
          const uint32_t rightTop = MixColor(paint.corners[1], paint.corners[3], fTop);
          const uint32_t rightBottom = MixColor(paint.corners[1], paint.corners[3], fBottom);
          v[0].color = leftBottom;
          v[1].color = leftTop;
          v[2].color = rightBottom;
          v[3].color = rightTop;
        }
        m_Device.DrawStrip(v);
      }
    }
  };
  // The alpha of corner 0 stands for the whole text: at 0 the main pass is left out.
  const uint32_t uAlpha = paint.corners[0] >> 24;
  // The order of the passes is the stacking: shadow, text, glow. The shadow is black at half the
  // text's alpha, so 0xFF gives 0x7F000000; the glow has an alpha of its own and is drawn even
  // when the text itself is clear.
  if (paint.bShadow) pass(STAGE_DIFFUSE_TEXALPHA, true, (uAlpha / 2) << 24, paint.fShadowOffset);
  if (uAlpha != 0) pass(STAGE_MODULATE, false, 0, 0);
  if ((paint.uGlow >> 24) != 0) pass(STAGE_DIFFUSE_TEXALPHA, true, paint.uGlow, 0);
}
