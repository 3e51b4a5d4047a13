#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "platform/Decimal.h"
#include "platform/MyriadLayout.h"
#include "platform/MyriadWriter.h"

// Fills composite format strings ("Lv.{0} ({1:0.00}%)", "{0:####만###0}") the way the game's
// texts have always been written: .NET-style composite items {index[,width][:format]} and the
// custom numeric formats (# optional digit, 0 forced digit, , grouping or scaling, . decimal
// point, % and ‰, E0 exponents, ; sections, quoted and escaped literals; every other character,
// Korean units included, is copied), plus the standard formats D, F, N, G and R. Rounding is
// half away from zero on 15 significant digits for doubles, 7 for floats and all digits for
// integers and decimals. Texts are UTF-8; the separators are the Korean (and invariant) ones.
// A malformed composite string or an unsupported standard format throws std::invalid_argument.
class NumberFormat {
public:
    // One value to format, held without copying (texts are viewed, not owned).
    class Arg {
    public:
        enum class Kind : std::uint8_t { Unsigned, Signed, Single, Double, Dec, Text, Bool };

        template <std::unsigned_integral T>
        requires(!std::same_as<T, bool>) constexpr Arg(T v) noexcept : kind_(Kind::Unsigned), u_(v) {}
        template <std::signed_integral T>
        constexpr Arg(T v) noexcept : kind_(Kind::Signed), i_(v) {}
        constexpr Arg(bool v) noexcept : kind_(Kind::Bool), u_(v ? 1 : 0) {}
        Arg(char) = delete;  // a character is not a number here: pass a text
        constexpr Arg(float v) noexcept : kind_(Kind::Single), f_(v) {}
        constexpr Arg(double v) noexcept : kind_(Kind::Double), d_(v) {}
        Arg(const Decimal& v) noexcept : kind_(Kind::Dec), m_(v) {}
        constexpr Arg(std::string_view v) noexcept : kind_(Kind::Text), s_(v) {}
        Arg(const std::string& v) noexcept : kind_(Kind::Text), s_(v) {}
        constexpr Arg(const char* v) noexcept : kind_(Kind::Text), s_(v ? std::string_view(v) : std::string_view()) {}

        Kind kind() const noexcept { return kind_; }

    private:
        friend class NumberFormat;
        Kind kind_;
        union {
            std::uint64_t u_;
            std::int64_t i_;
            float f_;
            double d_;
            Decimal m_;
            std::string_view s_;
        };
    };

    // Composite formatting: NumberFormat::Format("Lv.{0} ({1:0.00}%)", level, percent).
    template <class... Args>
    static std::string Format(std::string_view format, const Args&... args) {
        std::string out;
        AppendFormat(out, format, args...);
        return out;
    }
    template <class... Args>
    static void AppendFormat(std::string& out, std::string_view format, const Args&... args) {
        std::initializer_list<Arg> list{Arg(args)...};
        AppendFormatArgs(out, format, std::span<const Arg>(list.begin(), list.size()));
    }
    static void AppendFormatArgs(std::string& out, std::string_view format, std::span<const Arg> args);

    // One value in one format, the part after the colon: FormatValue(123456789, "####억####만").
    // An empty format is the value's default text.
    static std::string FormatValue(const Arg& value, std::string_view format);
    static void AppendValue(std::string& out, const Arg& value, std::string_view format);
    // The same for a whole number without going through Arg: the amount texts' route.
    template <std::unsigned_integral T>
    requires(!std::same_as<T, bool>) static void AppendValue(std::string& out, T value, std::string_view format) {
        AppendUnsigned(out, value, format);
    }
    static void AppendUnsigned(std::string& out, std::uint64_t value, std::string_view format);

    // How a format of myriad units is written: see MyriadLayout.h.
    using MyriadLayout = numberformat::MyriadLayout;

    // A format taken apart once, for a text written over and over (the amount texts): written
    // with it, a whole number skips finding its format again and goes straight to the writer
    // for its shape. Any format will do; the myriad ones are the quick ones. It stays where it
    // was made (the writers keep no copy of it).
    class Compiled {
    public:
        explicit Compiled(std::string_view format);
        Compiled(const Compiled&) = delete;
        Compiled& operator=(const Compiled&) = delete;
        const std::string& text() const noexcept { return format_; }

    private:
        friend class NumberFormat;
        using Writer = void (*)(std::string& out, std::uint64_t value, const Compiled& format);
        Writer write_;
        std::uint8_t plain_ = 0;  // the runs of a plain myriad format (see the constructor), else 0
        MyriadLayout layout_;
        std::string format_;
    };
    // The game's unit texts are written in place, the rest through the writer for their shape.
    static void AppendValue(std::string& out, std::uint64_t value, const Compiled& format) {
        switch (format.plain_) {
            case 1: numberformat::MyriadWriter::Runs<1, true>(out, value, format.layout_); return;
            case 2: numberformat::MyriadWriter::Runs<2, true>(out, value, format.layout_); return;
            case 3: numberformat::MyriadWriter::Runs<3, true>(out, value, format.layout_); return;
            default: format.write_(out, value, format); return;
        }
    }

private:
    template <int Runs, bool Plain>
    static void WriteMyriad(std::string& out, std::uint64_t value, const Compiled& format);
    static void WriteGeneral(std::string& out, std::uint64_t value, const Compiled& format);
};
