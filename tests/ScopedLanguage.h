// Chooses the language of the program's texts in a test's own process the
// way a user does, through the variables LANGUAGE and LC_ALL, and English
// again at the end, with the variables as they were: the other tests of
// the process expect English.
#pragma once

#include "Messages.h"

#include <array>
#include <cstdlib>
#include <optional>
#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

class ScopedLanguage
{
public:
    enum Language { kEnglish, kCzech };

    explicit ScopedLanguage(Language language)
    {
        for (std::size_t i = 0; i < kVariables.size(); ++i)
            saved_[i] = Get(kVariables[i]);
        // C.UTF-8 is no C locale: LANGUAGE counts under it, on every system.
        Set("LANGUAGE", language == kCzech ? std::optional<std::string>("cs") : std::nullopt);
        Set("LC_ALL", language == kCzech ? "C.UTF-8" : "C");
        Set("LC_MESSAGES", std::nullopt);
        Set("LANG", std::nullopt);
        batch::UseUserLanguage();
    }

    ~ScopedLanguage()
    {
        Set("LANGUAGE", std::nullopt);
        Set("LC_ALL", "C");
        batch::UseUserLanguage();
        for (std::size_t i = 0; i < kVariables.size(); ++i)
            Set(kVariables[i], saved_[i]);
    }

    ScopedLanguage(const ScopedLanguage &) = delete;
    ScopedLanguage &operator=(const ScopedLanguage &) = delete;

private:
    static constexpr std::array<const char *, 4> kVariables = {"LANGUAGE", "LC_ALL", "LC_MESSAGES",
                                                               "LANG"};

    static std::optional<std::string> Get(const char *name)
    {
#ifdef _WIN32
        char value[256] = {};
        const DWORD length = GetEnvironmentVariableA(name, value, sizeof value);
        if (length == 0 || length >= sizeof value)
            return std::nullopt;
        return std::string(value, length);
#else
        const char *value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
#endif
    }

    static void Set(const char *name, const std::optional<std::string> &value)
    {
#ifdef _WIN32
        SetEnvironmentVariableA(name, value ? value->c_str() : nullptr);
#else
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
#endif
    }

    std::array<std::optional<std::string>, kVariables.size()> saved_;
};
