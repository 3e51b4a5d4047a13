#include "state/nrbf/NrbfDirectReader.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "state/nrbf/BoolArray.h"
#include "state/nrbf/ClassSchema.h"
#include "state/nrbf/NrbfFormat.h"
#include "state/nrbf/NrbfReader.h"
#include "state/nrbf/Utf8.h"

namespace nrbf {

static_assert(std::endian::native == std::endian::little, "the stream is little-endian");

namespace {

// Thrown inside a read that meets anything but the expected shape; the two-pass reader takes over.
struct Decline {};

[[noreturn, gnu::cold, gnu::noinline]] void Stop() { throw Decline{}; }

constexpr uint8_t Rec(RecordType t) { return static_cast<uint8_t>(t); }

// One pass over the stream. An object a member refers to comes later in the stream; the member's
// place is noted under the object's id, and the object is read straight into it when it comes.
class DirectReader {
public:
    using ReadFn = void (*)(DirectReader&, void* target, uint8_t record, int32_t id);

    bool Run(std::string_view bytes, void* root, ReadFn read) {
        if (bytes.size() > NrbfReader::kMaxStreamBytes) return false;
        begin_ = p_ = reinterpret_cast<const uint8_t*>(bytes.data());
        end_ = begin_ + bytes.size();
        budget_ = NrbfReader::kExpansionSlack + 2 * bytes.size();
        // Our writer and BinaryFormatter draw about one id for every few bytes.
        maxId_ = std::min<size_t>(bytes.size() + 64, size_t{1} << 16);
        lastLibrary_ = 0;
        pending_ = 0;
        if (slots_.size() > 4096) slots_ = {};  // a big stream's table is not worth keeping
        if (++epoch_ == 0) {
            slots_.clear();
            epoch_ = 1;
        }
        try {
            if (U8() != Rec(RecordType::SerializedStreamHeader)) Stop();
            const int32_t rootId = I32();
            I32();  // header id
            if (I32() != 1 || I32() != 0) Stop();
            Pend(rootId, root, read);
            for (;;) {
                const uint8_t t = NextRecord();
                if (t == Rec(RecordType::MessageEnd)) break;
                const int32_t id = I32();
                Slot& s = At(id);
                if (s.state != State::Pending) Stop();
                s.state = State::Done;
                --pending_;
                s.read(*this, s.target, t, id);
            }
            return p_ == end_ && pending_ == 0;
        } catch (const Decline&) {
            return false;
        }
    }

    // --- members, called through the records' field lists ---
    template <class T>
    void Field(std::string_view, T& value) {
        Member(value);
    }

    template <class R>
    static void ReadRecord(DirectReader& d, void* target, uint8_t r, int32_t id) {
        const ClassSchema& schema = ClassSchema::Of<R>();
        if (r == Rec(RecordType::ClassWithMembersAndTypes)) {
            if (d.Text() != schema.name || d.lastLibrary_ == 0) Stop();
            const std::string& layout = schema.Layout(d.lastLibrary_);
            if (d.Left() < layout.size() || std::memcmp(d.p_, layout.data(), layout.size()) != 0) Stop();
            d.p_ += layout.size();
        } else if (r == Rec(RecordType::ClassWithId)) {
            const Slot& m = d.At(d.I32());
            if (m.state != State::Record || m.schema != &schema) Stop();
        } else {
            Stop();
        }
        Slot& s = d.At(id);
        s.state = State::Record;
        s.schema = &schema;
        auto& out = *static_cast<std::shared_ptr<R>*>(target);
        out = ClassSchema::Blank<R>();
        R::Visit(d, *out);
    }

private:
    enum class State : uint8_t { Free, Pending, Library, Text, Record, Done };
    struct Slot {
        uint32_t epoch = 0;
        State state = State::Free;
        uint32_t offset = 0;  // a text's bytes
        uint32_t length = 0;
        const ClassSchema* schema = nullptr;  // a class record's class
        ReadFn read = nullptr;                // a pending object: how to read it, and where to
        void* target = nullptr;
    };

    // The slot of an id; the reference is good until the next call.
    Slot& At(int32_t id) {
        if (id <= 0 || static_cast<size_t>(id) > maxId_) Stop();
        const auto i = static_cast<size_t>(id);
        if (i >= slots_.size()) slots_.resize(std::max(i + 1, slots_.size() * 2));
        Slot& s = slots_[i];
        if (s.epoch != epoch_) {
            s.epoch = epoch_;
            s.state = State::Free;
        }
        return s;
    }
    void Pend(int32_t id, void* target, ReadFn read) {
        Slot& s = At(id);
        if (s.state != State::Free) Stop();
        s.state = State::Pending;
        s.read = read;
        s.target = target;
        ++pending_;
    }
    // What the records built may hold, as the two-pass reader counts it.
    void Spend(size_t n) {
        if (n > budget_) Stop();
        budget_ -= n;
    }

    size_t Left() const { return static_cast<size_t>(end_ - p_); }
    void Need(size_t n) const {
        if (Left() < n) Stop();
    }
    uint8_t U8() {
        Need(1);
        return *p_++;
    }
    int32_t I32() {
        Need(4);
        int32_t v;
        std::memcpy(&v, p_, 4);
        p_ += 4;
        return v;
    }
    int32_t Count() {
        const int32_t n = I32();
        if (n < 0) Stop();
        return n;
    }
    std::string_view Text() {
        uint32_t n = 0;
        for (int shift = 0;; shift += 7) {
            if (shift == 35) Stop();
            const uint8_t b = U8();
            if (shift == 28 && (b & 0x78)) Stop();
            n |= static_cast<uint32_t>(b & 0x7F) << shift;
            if (!(b & 0x80)) break;
        }
        if (n > Left()) Stop();
        const std::string_view s(reinterpret_cast<const char*>(p_), n);
        if (!ValidUtf8(s)) Stop();
        p_ += n;
        return s;
    }
    uint8_t NextRecord() {
        for (;;) {
            const uint8_t t = U8();
            if (t != Rec(RecordType::BinaryLibrary)) return t;
            const int32_t id = I32();
            Text();
            Slot& s = At(id);
            if (s.state != State::Free) Stop();
            s.state = State::Library;
            lastLibrary_ = id;
        }
    }
    // A run of nulls in an array with left elements to go.
    uint32_t NullRun(uint8_t r, uint32_t left) {
        const int64_t n = r == Rec(RecordType::ObjectNullMultiple256) ? U8() : I32();
        if (n < 1 || n > left) Stop();
        return static_cast<uint32_t>(n);
    }

    void Member(int32_t& v) { v = I32(); }
    void Member(uint64_t& v) {
        Need(8);
        std::memcpy(&v, p_, 8);
        p_ += 8;
    }
    void Member(bool& v) {
        const uint8_t b = U8();
        if (b > 1) Stop();
        v = b != 0;
    }
    void Member(float& v) { v = std::bit_cast<float>(I32()); }
    void Member(DateTime& v) {
        uint64_t bits;
        Member(bits);
        if ((bits & kDateTimeTicksMask) > static_cast<uint64_t>(DateTime::kMaxTicks)) Stop();
        v.ticks = static_cast<int64_t>(bits & kDateTimeTicksMask);
        const uint64_t kind = bits >> 62;
        v.kind = kind == 0 ? DateTime::Kind::Unspecified : kind == 1 ? DateTime::Kind::Utc : DateTime::Kind::Local;
    }
    void Member(NullableString& s) {
        const uint8_t r = NextRecord();
        if (r == Rec(RecordType::ObjectNull)) {
            s.reset();
            return;
        }
        TextValue(r, s);
    }
    // A text written here, or a reference to one written before.
    void TextValue(uint8_t r, NullableString& s) {
        std::string_view text;
        if (r == Rec(RecordType::BinaryObjectString)) {
            const int32_t id = I32();
            text = Text();
            Slot& e = At(id);
            if (e.state != State::Free) Stop();
            e.state = State::Text;
            e.offset = static_cast<uint32_t>(reinterpret_cast<const uint8_t*>(text.data()) - begin_);
            e.length = static_cast<uint32_t>(text.size());
        } else if (r == Rec(RecordType::MemberReference)) {
            const Slot& e = At(I32());
            if (e.state != State::Text) Stop();
            text = {reinterpret_cast<const char*>(begin_) + e.offset, e.length};
        } else {
            Stop();
        }
        Spend(text.size());
        s.emplace(text);
    }
    template <class T>
    void Member(NullableArray<T>& a) {
        Later(a, &ReadArray<T>);
    }
    void Member(NullableArray<NullableString>& a) { Later(a, &ReadTextArray); }
    template <class R>
    void Member(std::shared_ptr<R>& r) {
        Later(r, &ReadRecord<R>);
    }
    template <class R>
    void Member(NullableArray<std::shared_ptr<R>>& a) {
        Later(a, &ReadRecordArray<R>);
    }
    template <class T>
    void Later(T& target, ReadFn read) {
        const uint8_t r = NextRecord();
        if (r == Rec(RecordType::ObjectNull)) {
            target.reset();
            return;
        }
        if (r != Rec(RecordType::MemberReference)) Stop();
        Pend(I32(), &target, read);
    }

public:
    // --- objects: how each kind a member refers to is read when it comes ---
    template <class T>
    static void ReadArray(DirectReader& d, void* target, uint8_t r, int32_t) {
        constexpr PrimitiveType type = FieldType<NullableArray<T>>::type.primitive;
        static_assert(PrimitiveSize(type) == sizeof(T) && !std::is_same_v<T, DateTime>);
        if (r != Rec(RecordType::ArraySinglePrimitive)) Stop();
        const int32_t n = d.Count();
        if (d.U8() != static_cast<uint8_t>(type)) Stop();
        const size_t bytes = static_cast<size_t>(n) * sizeof(T);
        if (bytes > d.Left()) Stop();
        d.Spend(static_cast<size_t>(n));
        auto& out = *static_cast<NullableArray<T>*>(target);
        auto& a = out ? *out : out.emplace(static_cast<size_t>(n));
        if constexpr (std::is_same_v<T, bool>) {
            if (!PackBools(d.p_, bytes, d.Left(), a)) Stop();
        } else {
            a.resize(static_cast<size_t>(n));
            if (bytes) std::memcpy(a.data(), d.p_, bytes);
        }
        d.p_ += bytes;
    }

    static void ReadTextArray(DirectReader& d, void* target, uint8_t r, int32_t) {
        if (r != Rec(RecordType::ArraySingleString)) Stop();
        const auto n = static_cast<uint32_t>(d.Count());
        d.Spend(n);
        auto& out = *static_cast<NullableArray<NullableString>*>(target);
        auto& a = out ? *out : out.emplace();
        a.clear();
        a.reserve(n);
        for (uint32_t left = n; left;) {
            const uint8_t e = d.NextRecord();
            if (e == Rec(RecordType::ObjectNull)) {
                a.emplace_back();
                --left;
            } else if (e == Rec(RecordType::ObjectNullMultiple256) || e == Rec(RecordType::ObjectNullMultiple)) {
                const uint32_t k = d.NullRun(e, left);
                a.resize(a.size() + k);
                left -= k;
            } else {
                d.TextValue(e, a.emplace_back());
                --left;
            }
        }
    }

    template <class R>
    static void ReadRecordArray(DirectReader& d, void* target, uint8_t r, int32_t) {
        if (r != Rec(RecordType::BinaryArray)) Stop();
        if (d.U8() != static_cast<uint8_t>(BinaryArrayType::Single) || d.I32() != 1) Stop();
        const auto n = static_cast<uint32_t>(d.Count());
        if (d.U8() != static_cast<uint8_t>(BinaryType::Class) || d.Text() != R::kClassName) Stop();
        if (d.At(d.I32()).state != State::Library) Stop();
        d.Spend(n);
        auto& a = static_cast<NullableArray<std::shared_ptr<R>>*>(target)->emplace(n);
        for (uint32_t i = 0; i < n;) {
            const uint8_t e = d.NextRecord();
            if (e == Rec(RecordType::ObjectNull)) {
                ++i;
            } else if (e == Rec(RecordType::ObjectNullMultiple256) || e == Rec(RecordType::ObjectNullMultiple)) {
                i += d.NullRun(e, n - i);
            } else if (e == Rec(RecordType::MemberReference)) {
                d.Pend(d.I32(), &a[i], &ReadRecord<R>);
                ++i;
            } else {
                Stop();
            }
        }
    }

private:
    const uint8_t* begin_ = nullptr;
    const uint8_t* p_ = nullptr;
    const uint8_t* end_ = nullptr;
    size_t budget_ = 0;
    size_t maxId_ = 0;
    int32_t lastLibrary_ = 0;
    size_t pending_ = 0;
    uint32_t epoch_ = 0;
    std::vector<Slot> slots_;
};

DirectReader& Reader() {
    thread_local DirectReader reader;
    return reader;
}

}  // namespace

std::shared_ptr<GeneralData> NrbfDirectReader::ReadGeneralData(std::string_view bytes) {
    std::shared_ptr<GeneralData> root;
    if (!Reader().Run(bytes, &root, &DirectReader::ReadRecord<GeneralData>)) return nullptr;
    return root;
}

std::optional<std::vector<std::shared_ptr<LineData>>> NrbfDirectReader::ReadLineDataArray(std::string_view bytes) {
    NullableArray<std::shared_ptr<LineData>> root;
    if (!Reader().Run(bytes, &root, &DirectReader::ReadRecordArray<LineData>)) return std::nullopt;
    return root;
}

std::optional<EntireData> NrbfDirectReader::ReadEntireData(std::string_view bytes) {
    std::shared_ptr<EntireData> root;
    if (!Reader().Run(bytes, &root, &DirectReader::ReadRecord<EntireData>)) return std::nullopt;
    return std::move(*root);
}

}  // namespace nrbf
