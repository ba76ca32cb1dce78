// What each built Windows program carries for Windows and Explorer, read back through the
// system's own resource and version calls: the application manifest (Windows must accept it
// as an activation context) and the version details in Japanese and English.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>

#include <string>
#include <vector>

#include "support/run_program.h"

namespace survey::testing {
namespace {

// One built program, with the product name and the Japanese file description that its version
// resource must carry.
struct ProgramDetails {
  const char* program;
  const wchar_t* product;
  const wchar_t* description_ja;
};

const ProgramDetails kPrograms[] = {
    {"Zobrin", L"Kestrano", L"Kestrano 座標ファイル (.Xyz) を P_UtilW の入力テキストに変換"},
    {"SetZobrin", L"Kestrano", L"Kestrano 環境設定 (Zobrin.ini と JW-CAD・P_UtilW の設定)"},
    {"Vantor", L"Meridol", L"Meridol 現場の CSV を座標ファイル (.Xyz) に変換 (.Xyz から CSV にも)"},
};

// Converts UTF-8 to UTF-16 in two passes: the first call, with no buffer, returns the length in
// wide characters, and the second fills a string of that size.
std::wstring Wide(const std::string& utf8) {
  const int n =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring out(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
  return out;
}

// Does the reverse of Wide, used for gtest messages and for comparing wide strings as UTF-8.
std::string Narrow(const std::wstring& wide) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr,
                                    0, nullptr, nullptr);
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), out.data(), n,
                      nullptr, nullptr);
  return out;
}

// The manifest resource (RT_MANIFEST, id 1) of the program file, as text; empty when absent.
std::string ManifestOf(const std::wstring& file) {
  // The program is loaded only as a data and resource image, so none of its code runs and its
  // imports are not resolved.
  HMODULE module = LoadLibraryExW(file.c_str(), nullptr,
                                  LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (module == nullptr) return {};
  std::string text;
  // Resource type 24 is RT_MANIFEST, and id 1 is the manifest Windows uses for a program's own
  // activation context.
  if (HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24))) {
    if (HGLOBAL loaded = LoadResource(module, found)) {
      const char* bytes = static_cast<const char*>(LockResource(loaded));
      // The manifest bytes need not end in a null, so the length comes from SizeofResource.
      if (bytes != nullptr) text.assign(bytes, SizeofResource(module, found));
    }
  }
  FreeLibrary(module);
  return text;
}

// One string of the version details in the block `block` ("041104b0"); empty when absent.
std::wstring VersionString(const std::vector<char>& info, const wchar_t* block,
                           const wchar_t* name) {
  std::wstring query = std::wstring(L"\\StringFileInfo\\") + block + L"\\" + name;
  void* value = nullptr;
  UINT length = 0;
  // A missing block or name, or an empty value, gives an empty string.
  if (!VerQueryValueW(info.data(), query.c_str(), &value, &length) || length == 0) return {};
  std::wstring text(static_cast<const wchar_t*>(value), length);
  while (!text.empty() && text.back() == L'\0') text.pop_back();
  return text;
}

TEST(ProgramResourcesTest, EachProgramCarriesAManifestThatWindowsAccepts) {
  for (const ProgramDetails& details : kPrograms) {
    SCOPED_TRACE(details.program);
    const std::wstring file = ProgramPath(details.program).wstring();
    const std::string manifest = ManifestOf(file);
    ASSERT_FALSE(manifest.empty());
    // Visual styles: the common controls of version 6.
    EXPECT_NE(manifest.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""),
              std::string::npos);
    EXPECT_NE(manifest.find(">PerMonitorV2, System</dpiAwareness>"), std::string::npos);
    EXPECT_NE(manifest.find(">true</dpiAware>"), std::string::npos);
    EXPECT_NE(manifest.find(">true</longPathAware>"), std::string::npos);
    EXPECT_NE(manifest.find("level=\"asInvoker\""), std::string::npos);
    for (const char* os : {"{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",     // Windows 7
                           "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",     // Windows 8
                           "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",     // Windows 8.1
                           "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"}) {  // Windows 10 and 11
      EXPECT_NE(manifest.find(std::string("<supportedOS Id=\"") + os + "\"/>"), std::string::npos)
          << os;
    }
    // SURVEY_VERSION_DOTS is a string literal, joined to the surrounding quotes at compile time.
    EXPECT_NE(manifest.find("version=\"" SURVEY_VERSION_DOTS "\""), std::string::npos);

    // The system reads it as the program's activation context (with the common controls).
    ACTCTXW context{};
    context.cbSize = sizeof(context);
    // This flag makes CreateActCtxW read lpResourceName, here manifest id 1 inside the program
    // file.
    context.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    context.lpSource = file.c_str();
    context.lpResourceName = MAKEINTRESOURCEW(1);
    HANDLE handle = CreateActCtxW(&context);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE) << "error " << GetLastError();
    ULONG_PTR cookie = 0;
    // Activation pushes the context for this thread only, and the lookup below searches only the
    // active context.
    ASSERT_TRUE(ActivateActCtx(handle, &cookie));
    // Within it, comctl32.dll is taken from the common controls' version 6 assembly (the
    // one with visual styles), which the system found.
    ACTCTX_SECTION_KEYED_DATA found{};
    found.cbSize = sizeof(found);
    // With a null GUID, the lookup searches the active context for a DLL redirection of
    // comctl32.dll, which is there only when the manifest's common-controls dependency was
    // resolved.
    EXPECT_TRUE(FindActCtxSectionStringW(0, nullptr, ACTIVATION_CONTEXT_SECTION_DLL_REDIRECTION,
                                         L"comctl32.dll", &found))
        << "error " << GetLastError();
    // The context is deactivated with its cookie before the handle is released, which leaves the
    // thread's context stack as it was for the next program.
    DeactivateActCtx(0, cookie);
    ReleaseActCtx(handle);
  }
}

TEST(ProgramResourcesTest, EachProgramCarriesItsVersionDetailsInJapaneseAndEnglish) {
  for (const ProgramDetails& details : kPrograms) {
    SCOPED_TRACE(details.program);
    const std::wstring file = ProgramPath(details.program).wstring();
    DWORD ignored = 0;
    // Zero means there is no version resource or the file could not be read, and GetLastError
    // gives the reason.
    const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &ignored);
    ASSERT_GT(size, 0u) << "error " << GetLastError();
    std::vector<char> info(size);
    ASSERT_TRUE(GetFileVersionInfoW(file.c_str(), 0, size, info.data()));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    ASSERT_GE(length, sizeof(VS_FIXEDFILEINFO));
    // 0xFEEF04BD is the signature that every VS_FIXEDFILEINFO carries.
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    const DWORD expected_ms = MAKELONG(SURVEY_VERSION_MINOR, SURVEY_VERSION_MAJOR);
    const DWORD expected_ls = MAKELONG(SURVEY_VERSION_TWEAK, SURVEY_VERSION_PATCH);
    EXPECT_EQ(fixed->dwFileVersionMS, expected_ms);
    EXPECT_EQ(fixed->dwFileVersionLS, expected_ls);
    EXPECT_EQ(fixed->dwProductVersionMS, expected_ms);
    EXPECT_EQ(fixed->dwProductVersionLS, expected_ls);
    // VFT_APP marks an application, as opposed to a DLL or a driver.
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));

    // Japanese first, then English, both in Unicode.
    WORD* translations = nullptr;
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation",
                               reinterpret_cast<void**>(&translations), &length));
    // Two language and code page pairs, each made of two 16-bit words, take 8 bytes.
    ASSERT_EQ(length, 8u);
    // 0x0411 is Japanese, 0x0409 is US English, and code page 1200 is UTF-16.
    EXPECT_EQ(translations[0], 0x0411);
    EXPECT_EQ(translations[1], 1200);
    EXPECT_EQ(translations[2], 0x0409);
    EXPECT_EQ(translations[3], 1200);

    const std::wstring version = Wide(SURVEY_VERSION);
    const std::wstring file_name = Wide(std::string(details.program) + ".exe");
    // Each block name is the language followed by the code page, both in hex: 0411 or 0409, then
    // 04b0 (1200).
    for (const wchar_t* block : {L"041104b0", L"040904b0"}) {
      SCOPED_TRACE(Narrow(block));
      EXPECT_EQ(VersionString(info, block, L"CompanyName"), L"Kestrano / Meridol");
      EXPECT_EQ(VersionString(info, block, L"ProductName"), details.product);
      EXPECT_EQ(VersionString(info, block, L"FileVersion"), version);
      EXPECT_EQ(VersionString(info, block, L"ProductVersion"), version);
      EXPECT_EQ(VersionString(info, block, L"OriginalFilename"), file_name);
      EXPECT_EQ(VersionString(info, block, L"InternalName"), Wide(details.program));
      EXPECT_EQ(VersionString(info, block, L"LegalCopyright"), L"© 2026 Kestrano / Meridol");
    }
    // The strings are compared as UTF-8 so that a failure prints readable text.
    EXPECT_EQ(Narrow(VersionString(info, L"041104b0", L"FileDescription")),
              Narrow(details.description_ja));
    const std::wstring english = VersionString(info, L"040904b0", L"FileDescription");
    // rfind from position 0 returns 0 only when the description starts with the product name.
    EXPECT_EQ(english.rfind(details.product, 0), 0u) << Narrow(english);
  }
}

}  // namespace
}  // namespace survey::testing

#endif  // _WIN32
