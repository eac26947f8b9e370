// SPDX-License-Identifier: MIT
// Prints, for each font face named on the command line, the font that Windows' GDI gives for
// it: the family name written in that font's file, and its metrics at an em of 2048 pixels,
// which are the font's design units. Run under Wine, it shows which host font stands in for a
// Windows font:
//   fontfaceprobe.exe "Times New Roman"  ->  Times New Roman|Liberation Serif|1825|443|3527
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>
#include <windows.h>

namespace {

// The em of the fonts in question, so that the metrics come out in design units.
constexpr int designUnitsPerEm = 2048;

std::string utf8(const wchar_t *text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string result(size > 0 ? size - 1 : 0, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, result.data(), size, nullptr, nullptr);
    return result;
}

std::uint16_t bigEndian16(const std::vector<unsigned char> &bytes, std::size_t at)
{
    return at + 2 <= bytes.size() ? static_cast<std::uint16_t>(bytes[at] << 8 | bytes[at + 1]) : 0;
}

// The family name written in the font file's name table (Windows platform, UTF-16 big endian).
// GDI's own calls answer with the name the font was asked by when Wine stands a font in for it.
std::string familyInFile(HDC dc)
{
    constexpr DWORD nameTable = 'n' | 'a' << 8 | 'm' << 16 | 'e' << 24;
    constexpr std::uint16_t windowsPlatform = 3, familyName = 1;
    const DWORD size = GetFontData(dc, nameTable, 0, nullptr, 0);
    if (size == GDI_ERROR)
        return "(no name table)";
    std::vector<unsigned char> table(size);
    GetFontData(dc, nameTable, 0, table.data(), size);
    const std::size_t strings = bigEndian16(table, 4);
    for (std::size_t record = 6;
         record + 12 <= table.size() && record < 6 + 12 * bigEndian16(table, 2); record += 12) {
        if (bigEndian16(table, record) != windowsPlatform ||
            bigEndian16(table, record + 6) != familyName)
            continue;
        const std::size_t start = strings + bigEndian16(table, record + 10);
        std::wstring name;
        for (std::size_t at = start; at < start + bigEndian16(table, record + 8); at += 2)
            name += static_cast<wchar_t>(bigEndian16(table, at));
        return utf8(name.c_str());
    }
    return "(no family name)";
}

// FACE|FAMILY IN FILE|ASCENT|DESCENT|WIDTH OF "Hxg"
void describe(HDC dc, const wchar_t *face)
{
    LOGFONTW request{};
    request.lfHeight = -designUnitsPerEm;
    request.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(request.lfFaceName, face, LF_FACESIZE);
    HFONT font = CreateFontIndirectW(&request);
    HGDIOBJ previous = SelectObject(dc, font);

    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SIZE sample{};
    GetTextExtentPoint32W(dc, L"Hxg", 3, &sample);
    std::printf("%s|%s|%ld|%ld|%ld\n", utf8(face).c_str(), familyInFile(dc).c_str(),
                metrics.tmAscent, metrics.tmDescent, sample.cx);

    SelectObject(dc, previous);
    DeleteObject(font);
}

} // namespace

int main()
{
    int count = 0;
    wchar_t **arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    HDC dc = CreateCompatibleDC(nullptr);
    std::printf("dpi|%d\n", GetDeviceCaps(dc, LOGPIXELSY));
    for (int i = 1; i < count; ++i)
        describe(dc, arguments[i]);
    DeleteDC(dc);
    LocalFree(arguments);
    return 0;
}
