/*
 * Fills the current state records from the key-by-key entries of an older save format. Convert
 * decides whether the old entries count, backs up the files, runs one step per record, then marks
 * the state as converted and saves it. The steps for lines walk positions 0 to 22 of the line list
 * and build the old key names from the position, while the others read fixed names. Values pass
 * through small readers that supply defaults and log damaged entries, and writes are bounded by
 * the length of the target arrays.
 */
#include "migrations/DataConverter.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>

#include "network/LineCollection.h"
#include "network/LineManager.h"
#include "platform/ClassStatics.h"
#include "platform/Engine.h"
#include "platform/PlayerPrefs.h"
#include "platform/Registry.h"
#include "state/DataManager.h"
#include "state/ProtectedPrefs.h"
#include "state/SaveBackup.h"

namespace {

// The old station keys of lines 1 to 4, slot by slot ("FREE": a slot every game starts with).
const std::vector<std::string> kLine1StationKeys = {
    "Bool_soyosan",
    "Bool_dongduchun",
    "Bool_bosan",
    "Bool_dongduchunjungang",
    "Bool_jihaeng",
    "Bool_dukjung",
    "Bool_dukgye",
    "Bool_yangju",
    "Bool_nokyang",
    "Bool_ganeng",
    "Bool_uijeongbu",
    "Bool_hoeryong",
    "Bool_mangwallsa",
    "Bool_dobongsan",
    "Bool_dobong",
    "Bool_banghak",
    "Bool_changdong(1)",
    "Bool_nokchun",
    "Bool_wallgye",
    "Bool_gwangundae",
    "Bool_seokgye",
    "Bool_sinyeemoon",
    "Bool_wedaeap",
    "Bool_hwegi",
    "FREE",
    "Bool_jegi",
    "Bool_sinsul",
    "Bool_dongmyo",
    "Bool_dongdaemoon",
    "Bool_jongro5",
    "Bool_jongro3(1)",
    "Bool_jongkak",
    "Bool_sichung",
    "FREE",
    "Bool_namyoung",
    "Bool_yongsan",
    "Bool_noryangjin",
    "Bool_debang",
    "Bool_singeal",
    "Bool_yeongdeungpo",
    "Bool_sindorim",
    "Bool_guro",
    "Bool_guil",
    "Bool_gaebong",
    "Bool_oryu",
    "Bool_onsu",
    "Bool_yeokgok",
    "Bool_sosa",
    "Bool_bucheon",
    "Bool_jungdong",
    "Bool_songnae",
    "Bool_bugae",
    "Bool_bupeong",
    "Bool_backun",
    "Bool_dongam",
    "Bool_ganseok",
    "Bool_juan",
    "Bool_dowha",
    "Bool_jemulpo",
    "Bool_dowon",
    "Bool_dongincheon",
    "Bool_incheon",
    "Bool_gasan",
    "Bool_doksan",
    "Bool_geumcheon",
    "Bool_seoksu",
    "Bool_gwuanak",
    "Bool_anyang",
    "Bool_myeonghak",
    "Bool_geumjung",
    "Bool_gunpo",
    "Bool_dangjung",
    "Bool_ewang",
    "Bool_sungkyunkwan",
    "Bool_whaseo",
    "FREE",
    "Bool_beongjum",
    "Bool_seodongtan",
    "Bool_seryu",
    "Bool_sema",
    "Bool_osandae",
    "Bool_osan",
    "Bool_jinwee",
    "Bool_songtan",
    "Bool_sujunglee",
    "Bool_jije",
    "Bool_peongtaek",
    "Bool_sungwhan",
    "Bool_jiksan",
    "Bool_dujung",
    "Bool_chunan",
    "Bool_bongmyeong",
    "Bool_ssangyong",
    "Bool_asan",
    "Bool_baebang",
    "Bool_onyang",
    "Bool_sinchang",
};

// The keys must match the stored ones letter for letter, odd spellings and suffixes included, or
// the slot reads as not owned. Bool_sinsul_2 here and Bool_sinsul in the first table are separate
// entries.
const std::vector<std::string> kLine2StationKeys = {
    "Bool_sinsul_2",    "Bool_yongdo",        "Bool_sindab",
    "Bool_yongdab",     "Bool_sungsu",        "Bool_gundae",
    "Bool_guyee",       "Bool_gangbyeon",     "Bool_jamsilnaru",
    "Bool_jamsil",      "Bool_sinchun",       "Bool_jonghap",
    "Bool_samsung",     "Bool_sunleng",       "Bool_yuksam",
    "Bool_gangnam",     "Bool_gyodae",        "Bool_seocho",
    "Bool_bangbae",     "Bool_sadang",        "Bool_naksungdae",
    "Bool_seouldae",    "Bool_bongchun",      "Bool_sinleam",
    "Bool_sindaebang",  "Bool_gurodigital",   "Bool_daelim",
    "Bool_sindorim_2",  "Bool_moonrae",       "Bool_youngdengpo_guchung",
    "Bool_dangsan",     "Bool_hapjung",       "Bool_hongdae",
    "Bool_sinchon",     "Bool_idae",          "Bool_ahyun",
    "Bool_chungjungro", "Bool_sichung_2",     "Bool_eljiroipgu",
    "Bool_eljiro3",     "Bool_eljiro4",       "Bool_dongdaemoon_yeoksa",
    "Bool_sindang",     "Bool_sangwangsipri", "Bool_wangsipri",
    "Bool_hanyangdae",  "Bool_dduksum",       "Bool_ggachisan",
    "Bool_sinjung4",    "Bool_yangchun",      "Bool_dorimchun",
};

const std::vector<std::string> kLine3StationKeys = {
    "Bool_daewha",        "Bool_juyup",    "Bool_jungbalsan",    "Bool_madu",      "Bool_baksuk",    "Bool_daegok",
    "Bool_whajung",       "Bool_wondang",  "Bool_wonheng",       "Bool_samsong",   "Bool_jichuk",    "Bool_gupabal",
    "Bool_yunsinnae",     "Bool_bulgwang", "Bool_nokbeon",       "Bool_hongje",    "Bool_muakjae",   "Bool_doklipmoon",
    "Bool_gyeongbokgung", "Bool_angook",   "Bool_jongro3",       "Bool_eljiro3_3", "Bool_chungmuro", "Bool_dongdae",
    "Bool_yaksu",         "Bool_geumho",   "Bool_oksu",          "Bool_apgujung",  "Bool_sinsa",     "Bool_jamwon",
    "Bool_gosokterminal", "Bool_gyodae_4", "Bool_nambuterminal", "Bool_yangjae",   "Bool_maebong",   "Bool_dogok",
    "Bool_daechi",        "Bool_hakyeoul", "Bool_daechung",      "Bool_ilwon",     "Bool_suseo",     "Bool_garak",
    "Bool_gyeongchal",    "Bool_ogeum",
};

const std::vector<std::string> kLine4StationKeys = {
    "Bool_danggogae",     "Bool_sanggye",
    "Bool_nowon",         "Bool_changdong",
    "Bool_ssangmoon",     "Bool_suyu",
    "Bool_mia",           "Bool_mia4",
    "Bool_gilem",         "Bool_sungsinyeodae",
    "Bool_hansungdae",    "Bool_hyewha",
    "Bool_dongdaemoon_4", "Bool_dongdaemoon_yeoksa_4",
    "Bool_chungmuro_4",   "Bool_myeongdong",
    "Bool_whehyun",       "Bool_seoul_4",
    "Bool_sukdae",        "Bool_samgakji",
    "Bool_sinyongsan",    "Bool_ichon",
    "Bool_dongjak",       "Bool_chongsindae",
    "Bool_sadang_4",      "Bool_namtaeleong",
    "Bool_sunbawi",       "Bool_gyeongma",
    "Bool_daegongwon",    "Bool_gwachun",
    "Bool_jungbugwachun", "Bool_indukwon",
    "Bool_pyeongchon",    "Bool_bumgye",
    "Bool_geumjung_4",    "Bool_sanbon",
    "Bool_surisan",       "Bool_daeyami",
    "Bool_banwall",       "Bool_sangroksu",
    "Bool_handae",        "Bool_jungang",
    "Bool_gojan",         "Bool_choji",
    "Bool_ansan",         "Bool_singealonchun",
    "Bool_jungwang",      "Bool_oido",
};

engine::PlayerPrefs& Prefs() { return engine::Engine::Get().prefs(); }

// False while converting for a game the player started over: the old entries were that
// game's, so every read gives its default, as on a fresh installation.
METRO_CLASS_VALUE(DataConverter, bool, useEntries, true);

// The conversion steps reach the old entries only through these readers, which is what makes
// useEntries work for the whole conversion. A step that called Prefs() or ProtectedPrefs directly
// would bring back values of a game the player gave up.
int PlainInt(const std::string& key, int defaultValue = 0) {
    return useEntries ? Prefs().GetInt(key, defaultValue) : defaultValue;
}
std::string PlainText(const std::string& key, const std::string& defaultValue) {
    return useEntries ? Prefs().GetString(key, defaultValue) : defaultValue;
}
float PlainFloat(const std::string& key, float defaultValue) {
    return useEntries ? Prefs().GetFloat(key, defaultValue) : defaultValue;
}
int ProtInt(const std::string& key, int defaultValue = 0) {
    return useEntries ? ProtectedPrefs::GetInt(key, defaultValue) : defaultValue;
}
std::string ProtText(const std::string& key, const std::string& defaultValue) {
    return useEntries ? ProtectedPrefs::GetString(key, defaultValue) : defaultValue;
}
// Only the number 1 is true. An absent entry reads as 0 and so as false, and so does any other
// number, such as 2 or -1.
bool PlainBool(const std::string& key) { return PlainInt(key) == 1; }
bool ProtBool(const std::string& key) { return ProtInt(key) == 1; }

// A count below zero is no count: it reads as the entry's default, logged.
int Count(const std::string& key, int value, int defaultValue) {
    // Zero is a valid count and passes. With a default of 10, a stored -3 becomes 10 rather than
    // 0.
    if (value >= 0) return value;
    engine::Debug::Log("old entry " + key + " is a negative count (" + std::to_string(value) + "); read as " +
                       std::to_string(defaultValue));
    return defaultValue;
}
// The default is used twice: for an entry that is absent and for one that is negative.
int PlainCount(const std::string& key, int defaultValue = 0) {
    return Count(key, PlainInt(key, defaultValue), defaultValue);
}
int ProtCount(const std::string& key, int defaultValue = 0) {
    return Count(key, ProtInt(key, defaultValue), defaultValue);
}

// An amount whose low part reached 10^16 carries the excess into its high part; the high part
// stops at its top rather than wrap.
void Normalise(const char* what, uint64_t& low, uint64_t& high) {
    constexpr uint64_t kUnit = 10'000'000'000'000'000ULL;
    if (low < kUnit) return;
    // With a low part of 25,000,000,000,000,000 and a high part of 3, the carry is 2: the low part
    // becomes 5,000,000,000,000,000 and the high part 5.
    const uint64_t carry = low / kUnit;
    engine::Debug::Log(std::string("old ") + what + " had a low part of " + std::to_string(low) +
                       "; carried into its high part");
    low %= kUnit;
    // The test subtracts from the maximum because the sum itself would already have wrapped before
    // it could be compared.
    high = high > UINT64_MAX - carry ? UINT64_MAX : high + carry;
}

// An amount text; a text that is no unsigned 64-bit number is logged and read as the default.
uint64_t Amount(const std::string& key, const std::string& text, uint64_t defaultValue) {
    uint64_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be used up: "12a" stops at the letter and is refused, as are an empty
    // text, a minus sign, a leading space and a number too large for 64 bits.
    if (ec == std::errc() && end == text.data() + text.size() && !text.empty()) return v;
    engine::Debug::Log("old entry " + key + " is no amount: " + text);
    return defaultValue;
}
// The default is a text because the old amounts are stored as texts. std::stoull runs on it at
// each call and throws on a text that is no number, so pass plain digits.
uint64_t PlainAmount(const std::string& key, const char* def) {
    return Amount(key, PlainText(key, def), std::stoull(def));
}
uint64_t ProtAmount(const std::string& key, const char* def) {
    return Amount(key, ProtText(key, def), std::stoull(def));
}

// A truth text in any letter case; anything else is logged and read as the default.
bool Truth(const std::string& key, std::string text, bool defaultValue) {
    // Changes only the letters A to Z, so the result does not depend on the locale.
    for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (text == "true") return true;
    if (text == "false") return false;
    engine::Debug::Log("old entry " + key + " is no truth value: " + text);
    return defaultValue;
}
// The default text goes through Truth as well, so "TRUE" and "true" mean the same. With a default
// of "TRUE", both an absent entry and a damaged one such as "yes" read as true.
bool PlainTruth(const std::string& key, const char* def) {
    return Truth(key, PlainText(key, def), Truth(key, def, false));
}
bool ProtTruth(const std::string& key, const char* def) {
    return Truth(key, ProtText(key, def), Truth(key, def, false));
}

std::string N(size_t n) { return std::to_string(n); }
// The brackets are part of the stored key: Idx("SavedMoney", 2) gives "SavedMoney[2]".
std::string Idx(const std::string& base, size_t k) { return base + "[" + N(k) + "]"; }

// A write to a missing array or past its end is dropped without a log entry, so a record with
// fewer slots keeps its size and loses the surplus values.
template <class T>
void Put(NullableArray<T>& a, size_t i, T v) {
    if (a && i < a->size()) (*a)[i] = v;
}
template <class T>
size_t Len(const NullableArray<T>& a) {
    return a ? a->size() : 0;
}

}  // namespace

// The order of mp2Codes is fixed by the line list: the code at index n belongs to position 18 + n,
// and the steps below find it by that subtraction.
DataConverter::DataConverter()
    : line1StationDataNames(kLine1StationKeys),
      line2StationDataNames(kLine2StationKeys),
      line3StationDataNames(kLine3StationKeys),
      line4StationDataNames(kLine4StationKeys),
      mp2Codes{"BD", "SinBD", "SuIn", "IC1", "IC2"} {}

void DataConverter::Register(engine::Registry& reg, int index) { METRO_METHOD(reg, "DataConverter", index, Convert); }

// Without a data manager or play data this answers true, so Convert stops early. The steps may
// therefore use dataManager and the play record without testing them.
bool DataConverter::IsConverted() const {
    if (!dataManager) return true;
    auto& play = dataManager->Held<PlayData>();
    return !play || play->isConverted;
}

void DataConverter::SetIsConverted(bool value) {
    if (dataManager && dataManager->Held<PlayData>()) dataManager->Held<PlayData>()->isConverted = value;
}

// -99 stands for no default, so an absent entry reads as 0 and gives false. Passing 1 makes an
// absent entry true.
bool DataConverter::GetPrefIntToBool(const std::string& name, int defaultValue) {
    return (defaultValue == -99 ? PlainInt(name) : PlainInt(name, defaultValue)) == 1;
}

bool DataConverter::GetProtectedPrefIntToBool(const std::string& name) { return ProtBool(name); }

// Gives null for a position past the list, an empty place or a line without data, and the steps
// skip such a line. The pointer is borrowed from the line collection, so it must not be deleted or
// kept.
LineData* DataConverter::LineAt(size_t position) const {
    if (!lineManager || position >= lineManager->lineCollections.size()) return nullptr;
    LineCollection* lc = lineManager->lineCollections[position];
    return lc && lc->lineData ? lc->lineData.get() : nullptr;
}

// Takes effect at the next Convert that passes its IsConverted test, where the flag is copied into
// useEntries.
void DataConverter::RetireOldEntries() {
    // Kept in the store, not erased: nothing of the old game is lost, it is only not read again.
    Prefs().SetInt(kOldEntriesRetiredKey, 1);
}

void DataConverter::Convert() {
    if (IsConverted()) return;
    // Read straight from the store, because PlainInt obeys useEntries: a false left from an
    // earlier conversion would hide the flag from its own test.
    useEntries = Prefs().GetInt(kOldEntriesRetiredKey, 0) != 1;
    if (!useEntries) engine::Debug::Log("conversion: a game started over reads none of the old entries");
    // The conversion rewrites whatever state was loaded: keep the files as they were.
    std::string error;
    // Only an empty result together with an error text stops the conversion. The state is then
    // still unconverted, so a later call starts over from the untouched entries.
    if (SaveBackup::Write(engine::Application::persistentDataPath(), "conversion",
                          engine::Engine::Get().LocalNowTicks(), &error)
            .empty() &&
        !error.empty()) {
        engine::Debug::Log("conversion put off: the save files could not be backed up: " + error);
        return;
    }
    ConvertTrainData();
    ConvertStationData();
    ConvertExpandData();
    ConvertConnectLineData();
    ConvertScreendoorData();
    ConvertMyAssetData();
    ConvertCompanyData();
    ConvertRentData();
    ConvertItemData();
    ConvertPlayData();
    ConvertEventData();
    ConvertBankData();
    ConvertCompensationData();
    ConvertDriverData();
    ConvertSettingData();
    // Comes before SaveAll so that the mark is stored with the converted values. Without it in the
    // file, the next Convert would overwrite newer progress with the old entries.
    SetIsConverted(true);
    dataManager->SaveAll();
}

void DataConverter::ConvertTrainData() {
    for (size_t p = 0; p <= 22; ++p) {
        LineData* line = LineAt(p);
        // Position 14 has no old train entries to read here and keeps the values it was loaded
        // with.
        if (!line || p == 14) continue;
        // Put drops writes past the end, so a short array is replaced first. Its contents need no
        // copying, since all four slots are written below.
        if (!line->trainExpandStatus || line->trainExpandStatus->size() < 4)
            line->trainExpandStatus = MakeArray<int32_t>(4);
        auto& s = line->trainExpandStatus;
        if (p <= 8) {
            const std::string n = N(p + 1);
            line->numOfTrain = PlainCount("NumOfTrain_" + n);
            // Only the first line has a default limit of 10 trains; the others start at 0.
            line->limitTrain = PlainCount("limit_train_" + n, p == 0 ? 10 : 0);
            line->numOfBase = PlainCount("numOfBase_" + n);
            line->numOfBaseEx = PlainCount("NumOfBaseEx_" + n);
            for (size_t k = 0; k < 4; ++k)
                Put(s, k, PlainInt(p <= 3 ? n + "_" + N(4 + 2 * k) : Idx("Length_Line" + n, k)));
        } else if (p <= 13) {
            // Positions 9 to 13 become B1 to B5.
            const std::string n = N(p - 8);
            line->numOfTrain = PlainCount("numofTrain_B" + n);
            line->limitTrain = PlainCount("limit_train_B" + n);
            line->numOfBase = PlainCount("numofBase_B" + n);
            line->numOfBaseEx = PlainCount("numofBaseEx_B" + n);
            for (size_t k = 0; k < 4; ++k) Put(s, k, PlainInt(Idx("Length_B" + n, k)));
        } else if (p <= 17) {
            // Two numberings meet here: the counts start at 0 and the lengths at 1, so position 15
            // reads "numofTrain_Dg[0]" but "Length_Dg1[0]". From this position on the train
            // entries come through ProtectedPrefs.
            const size_t n = p - 15;
            line->numOfTrain = ProtCount(Idx("numofTrain_Dg", n));
            line->limitTrain = ProtCount(Idx("limit_train_Dg", n));
            line->numOfBase = ProtCount(Idx("numofBase_Dg", n));
            line->numOfBaseEx = ProtCount(Idx("numofBaseEx_Dg", n));
            for (size_t k = 0; k < 4; ++k) Put(s, k, ProtInt(Idx("Length_Dg" + N(n + 1), k)));
        } else {
            // The counts go by number and the lengths by code: position 18 reads
            // "numofTrain_MP2[0]" and "Length_BD[0]".
            const size_t n = p - 18;
            const std::string& c = mp2Codes[n];
            line->numOfTrain = ProtCount(Idx("numofTrain_MP2", n));
            line->limitTrain = ProtCount(Idx("limit_train_MP2", n));
            line->numOfBase = ProtCount(Idx("numofBase_MP2", n));
            line->numOfBaseEx = ProtCount(Idx("numofBaseEx_MP2", n));
            for (size_t k = 0; k < 4; ++k) Put(s, k, ProtInt(Idx("Length_" + c, k)));
        }
    }
}

void DataConverter::ConvertStationData() {
    const std::vector<std::string>* tables[] = {&line1StationDataNames, &line2StationDataNames, &line3StationDataNames,
                                                &line4StationDataNames};
    for (size_t p = 0; p <= 22; ++p) {
        LineData* line = LineAt(p);
        if (!line) continue;
        auto& has = line->hasStation;
        const size_t len = Len(has);
        if (p <= 3) {
            const auto& names = *tables[p];
            // A record shorter than its key table keeps the slots it has.
            for (size_t k = 0; k < names.size() && k < len; ++k) (*has)[k] = names[k] == "FREE" || PlainBool(names[k]);
        } else if (p == 4) {
            // The old flags are first gathered in their old order, because a slot may take its
            // value from one further along.
            std::vector<bool> t(len);
            for (size_t k = 0; k < len; ++k) t[k] = PlainBool(Idx("bool_stations5", k));
            // The old line 5 listed its two branches the other way round.
            for (size_t k = 0; k < len && k < 56; ++k) {
                // Slots 0 to 43 stay. New slots 44 to 48 take old 51 to 55, and new 49 to 55 take
                // old 44 to 50: slot 44 reads 51 and slot 49 reads 44. If the source lies past the
                // end of a short record, the slot keeps its loaded value.
                const size_t from = k <= 43 ? k : k <= 48 ? k + 7 : k - 5;
                if (from < len) (*has)[k] = t[from];
            }
        } else if (p == 5) {
            std::vector<bool> t(len);
            for (size_t k = 0; k < len; ++k) t[k] = PlainBool(Idx("bool_stations6", k));
            // The old line 6 kept its first station last.
            if (len > 38) (*has)[0] = t[38];
            // The other stations move up by one. In a record of 39 slots, old 0 to 37 land in 1 to
            // 38 and old 38 has gone to slot 0. The bound k + 1 keeps the last write inside.
            for (size_t k = 0; k + 1 < len; ++k) (*has)[k + 1] = t[k];
        } else if (p <= 8) {
            for (size_t k = 0; k < len; ++k) (*has)[k] = PlainBool(Idx("bool_stations" + N(p + 1), k));
        } else if (p <= 12) {
            for (size_t k = 0; k < len; ++k) (*has)[k] = PlainBool(Idx("bool_stationsB" + N(p - 8), k));
        } else if (p == 13) {
            // This line is called BK in its station keys but B5 in its train, expansion and
            // section keys, so it needs its own branch.
            for (size_t k = 0; k < len; ++k) (*has)[k] = PlainBool(Idx("bool_stationsBK", k));
        } else if (p == 14) {
            // Eight stations were added at the head of the line.
            auto fresh = MakeArray<bool>(23);
            // Works on the loaded record instead of old entries: old slot 0 goes to 8 and old slot
            // 14 to 22, the last of the 23. Running it twice would shift the stations again, which
            // the converted mark prevents.
            for (size_t k = 0; k < 15 && k < len; ++k) (*fresh)[k + 8] = (*has)[k];
            has = std::move(fresh);
        } else if (p <= 17) {
            // Stations of these lines are read with PlainBool, although their train counts come
            // through ProtectedPrefs.
            for (size_t k = 0; k < len; ++k) (*has)[k] = PlainBool(Idx("bool_stationsDg" + N(p - 14), k));
        } else if (p == 20) {
            // Three old key series are joined into one line, each counted from 0 again: slot 13
            // reads "bool_stationsSuIn13", slot 20 "bool_stationsSuInBD6" and slot 30
            // "bool_stationsBD4". These keys carry no brackets.
            for (size_t k = 0; k < len; ++k) {
                const std::string key = k <= 13   ? "bool_stationsSuIn" + N(k)
                                        : k <= 25 ? "bool_stationsSuInBD" + N(k - 14)
                                                  : "bool_stationsBD" + N(k - 26);
                (*has)[k] = ProtBool(key);
            }
        } else {
            const std::string& c = mp2Codes[p - 18];
            for (size_t k = 0; k < len; ++k) (*has)[k] = ProtBool("bool_stations" + c + N(k));
        }
    }
}

void DataConverter::ConvertExpandData() {
    for (size_t p = 0; p <= 22; ++p) {
        LineData* line = LineAt(p);
        if (!line || p == 14) continue;
        auto& e = line->sectionExpanded;
        const size_t len = Len(e);
        // The first line's sections are not in the order of the old key numbers, so each slot is
        // assigned by hand. Slots 1, 2 and 4 are set open without reading an entry, and slots 6
        // and 7 share the single entry "Bool_Expand1_4".
        if (p == 0) {
            Put(e, 0, PlainBool("Bool_Expand1_3"));
            Put(e, 1, true);
            Put(e, 2, true);
            Put(e, 3, PlainBool("Bool_Expand1_2"));
            Put(e, 4, true);
            Put(e, 5, PlainBool("Bool_Expand_seodongtan"));
            Put(e, 6, PlainBool("Bool_Expand1_4"));
            Put(e, 7, PlainBool("Bool_Expand1_4"));
        } else if (p == 1) {
            // One old entry covered the whole line, so its answer is copied into every section.
            for (size_t k = 0; k < len; ++k) (*e)[k] = PlainBool("Bool_Expand2");
        } else if (p <= 3) {
            // Keys count lines and sections from 1: position 2 with section 0 reads
            // "Bool_Expand3_1".
            for (size_t k = 0; k < len; ++k) (*e)[k] = PlainBool("Bool_Expand" + N(p + 1) + "_" + N(k + 1));
        } else if (p <= 8) {
            // The number in brackets starts at 1 here, unlike the station keys: position 4 begins
            // with "bool_expand5[1]".
            for (size_t k = 0; k < len; ++k) (*e)[k] = PlainBool(Idx("bool_expand" + N(p + 1), k + 1));
        } else if (p <= 10) {
            for (size_t k = 0; k < len; ++k) (*e)[k] = PlainBool("Bool_ExpandB" + N(p - 8) + "_" + N(k + 1));
        } else if (p <= 13) {
            // From here on a line has one old entry, which goes into its first slot; further
            // slots, if there are any, keep their loaded values.
            Put(e, 0, PlainBool("Bool_ExpandB" + N(p - 8)));
        } else if (p <= 17) {
            Put(e, 0, ProtBool("Bool_ExpandDg" + N(p - 14)));
        } else {
            Put(e, 0, ProtBool("Bool_Expand" + mp2Codes[p - 18]));
        }
    }
}

// Shared by connections and screen doors, whose old keys differ only in their first word. The
// member pointer picks the array to fill, so "Connect" at position 0 reads "Connect1_Bool_case1",
// and "Screen" at position 9 reads "ScreenB1_bool_1".
void DataConverter::ConvertSectionFlags(const std::string& w, NullableArray<bool> LineData::*field, bool connection) {
    for (size_t p = 0; p <= 22; ++p) {
        LineData* line = LineAt(p);
        if (!line || p == 14) continue;
        auto& f = line->*field;
        const size_t len = Len(f);
        if (p <= 8) {
            for (size_t k = 0; k < len; ++k) (*f)[k] = PlainBool(w + N(p + 1) + "_Bool_case" + N(k + 1));
        } else if (p <= 10) {
            for (size_t k = 0; k < len; ++k) (*f)[k] = PlainBool(w + "B" + N(p - 8) + "_bool_" + N(k + 1));
        } else if (p <= 13) {
            Put(f, 0, PlainBool(w + "B" + N(p - 8) + "_bool"));
        } else if (p <= 17) {
            Put(f, 0, ProtBool(w + "Dg" + N(p - 14) + "_bool"));
        } else if (connection && p == 20) {
            // The old Suin and Suin-Bundang lines were one connection.
            if (ProtBool("ConnectSuIn_bool") || ProtBool("ConnectSuInBD_bool")) Put(f, 0, true);
        } else {
            Put(f, 0, ProtBool(w + mp2Codes[p - 18] + "_bool"));
        }
    }
}

void DataConverter::ConvertConnectLineData() { ConvertSectionFlags("Connect", &LineData::connected, true); }
void DataConverter::ConvertScreendoorData() { ConvertSectionFlags("Screen", &LineData::installed, false); }

void DataConverter::ConvertMyAssetData() {
    auto& a = dataManager->Held<MyAssetData>();
    // A missing record is created first, so an old game without this file still receives its
    // values.
    if (!a) a = std::make_shared<MyAssetData>();
    a->moneyLow = ProtAmount("Now_Money_enc", "0");
    a->timePerEarningLow = ProtAmount("Time_Per_Money_enc", "0");
    // The defaults describe a fresh game: 3 stations here, then 1 passenger and a limit of 100.
    a->numOfStations = ProtCount("NumOfStations_enc", 3);
    a->passengersLow = ProtAmount("Passengers_enc", "1");
    a->passengersLimitLow = ProtAmount("Passengers_limit_enc", "100");
    a->passengersHigh = ProtAmount("passengers_num2_enc", "0");
    a->passengersLimitHigh = ProtAmount("passengers_limit2_enc", "0");
    a->moneyHigh = ProtAmount("Now_Money2_enc", "0");
    // The game's amounts keep their low part below 10^16; the old texts did not always.
    Normalise("money", a->moneyLow, a->moneyHigh);
    Normalise("passengers", a->passengersLow, a->passengersHigh);
    Normalise("passenger limit", a->passengersLimitLow, a->passengersLimitHigh);
    // No old entry is read for the high part of the income, so it keeps the value it holds, plus
    // whatever is carried over.
    Normalise("income per second", a->timePerEarningLow, a->timePerEarningHigh);
}

void DataConverter::ConvertCompanyData() {
    auto& c = dataManager->Held<CompanyData>();
    if (!c) c = std::make_shared<CompanyData>();
    // These are read as plain numbers, without the check for negative counts, so a value below
    // zero is kept as stored.
    c->reputationTotalValue = PlainInt("Rep_Totalvalue", 500);
    c->additionalPercentage = PlainInt("Rep_Percentage", 100);
    c->reputationPercentage = PlainInt("Rep_REP_Percentage", 10);
    c->averageSanitoryCondition = PlainInt("ASC", 20);
    c->peaceValue = PlainInt("Peace_Value", 20);
    c->peaceCoolTime = PlainInt("CoolTime_Peace", 5);
    c->sanitoryCoolTime = PlainInt("CoolTime_San", 5);
    c->valuePoint = ProtInt("vP_ValuePoint_enc", 0);
    c->numOfSuccess = ProtInt("vP_NumofSuccess_enc", 0);
}

void DataConverter::ConvertRentData() {
    auto& r = dataManager->Held<RentData>();
    if (!r) r = std::make_shared<RentData>();
    // The order of the names decides the slot, so reordering them would give one facility's count
    // to another. The same holds for the list of rented shops below.
    const char* facilities[] = {"NumOfVm", "NumOfCon", "NumOfAD", "NumOfDps"};
    for (size_t i = 0; i < 4; ++i) Put(r->numOfFacilities, i, PlainCount(facilities[i]));
    r->numOfADWatch = PlainCount("NumofADWatch");
    r->rentSpaceAmount = PlainCount("NumofRent");
    const char* rented[] = {"NumofLazer", "NumofFox", "NumofCat", "NumofBox", "NumofCs25", "NumofIcu", "NumofMinitop"};
    for (size_t i = 0; i < 7; ++i) Put(r->numOfRented, i, PlainCount(rented[i]));
    r->totalAccepted = PlainCount("NumofAccepted");
    r->checkEmpty = PlainCount("CheckEmpty");
    // The keys count from 1 and the slots from 0: "PRICE1", "Name1" and "Type1" together fill slot
    // 0, and one offer must keep the same index in all three arrays.
    for (size_t i = 0; i < 5; ++i) {
        Put(r->waitingRentTimeMoney, i, PlainAmount("PRICE" + N(i + 1), "0"));
        Put(r->waitingRentNames, i, NullableString(PlainText("Name" + N(i + 1), "")));
        Put(r->waitingRentTypes, i, NullableString(PlainText("Type" + N(i + 1), "")));
    }
    r->quickRentCoolTime = PlainInt("Req_Cooltime");
}

void DataConverter::ConvertItemData() {
    auto& it = dataManager->Held<ItemData>();
    if (!it) it = std::make_shared<ItemData>();
    const char* cards[] = {"NumofRedCard", "NumofOrangeCard", "NumofYellowCard", "NumofGreenCard"};
    // Fills the first four slots in the order of the names; slots beyond them are left alone.
    for (size_t i = 0; i < 4; ++i) Put(it->cardAmounts, i, PlainCount(cards[i]));
    it->silverCardAmount = PlainCount("NumofSilver");
}

void DataConverter::ConvertPlayData() {
    auto& p = dataManager->Held<PlayData>();
    // The old clock let its minutes and seconds run past 59 (3 h 75 min is 4 h 15 min); a
    // negative part counts as none.
    const int64_t total = int64_t{PlainCount("Playtime_hour")} * 3600 + int64_t{PlainCount("Playtime_minute")} * 60 +
                          PlainCount("Playtime_second");
    // 3 h 75 min 80 s is 15380 seconds: 4 hours, then 256 minutes with 16 left over, then 20
    // seconds. The total is held in 64 bits because hours times 3600 can exceed an int, and the
    // hours are capped because the carry can push them past the 32-bit limit.
    p->playTimeHour = static_cast<int32_t>(std::min<int64_t>(total / 3600, INT32_MAX));
    p->playTimeMin = static_cast<int32_t>(total / 60 % 60);
    p->playTimeSec = static_cast<int32_t>(total % 60);
    // Comparing minutes and seconds is enough to notice a carry, since a part of 60 or more cannot
    // equal its new value. The raw numbers are read again so the log shows what was stored.
    if (p->playTimeMin != PlainInt("Playtime_minute") || p->playTimeSec != PlainInt("Playtime_second"))
        engine::Debug::Log("old play time " + std::to_string(PlainInt("Playtime_hour")) + " h " +
                           std::to_string(PlainInt("Playtime_minute")) + " min " +
                           std::to_string(PlainInt("Playtime_second")) + " s read as " +
                           std::to_string(p->playTimeHour) + " h " + std::to_string(p->playTimeMin) + " min " +
                           std::to_string(p->playTimeSec) + " s");
    p->notTutorialPlayed = ProtTruth("notTutorialPlayed", "TRUE");
    p->backgroundType = ProtInt("backgroundType", 0);
    p->patchNoteVersionCode = PlainInt("isSaw");
}

void DataConverter::ConvertEventData() {
    auto& e = dataManager->Held<EventData>();
    if (!e) e = std::make_shared<EventData>();
    // -99 asks for the reading without a default, so an absent entry means not yet recommended.
    e->isRecommended = GetPrefIntToBool("isRecommended", -99);
    e->isSurveyed = ProtTruth("isSurveyed", "false");
}

void DataConverter::ConvertBankData() {
    auto& b = dataManager->Held<BankData>();
    if (!b) b = std::make_shared<BankData>();
    for (size_t i = 0; i < 3; ++i) {
        Put(b->savedMoneyNormal, i, PlainAmount(Idx("SavedMoney", i), "0"));
        Put(b->addedMoneyNormal, i, PlainAmount(Idx("AddedMoney", i), "0"));
        Put(b->contractTimesNormal, i, PlainInt(Idx("contract_time", i)));
        Put(b->isRegisteredNormal, i, PlainBool(Idx("registered", i)));
        Put(b->savedMoneySpecial, i, PlainAmount(Idx("S_SavedMoney", i), "0"));
        Put(b->addedMoneySpecialLow, i, PlainAmount(Idx("S_AddedMoney", i), "0"));
        Put(b->addedMoneySpecialHigh, i, PlainAmount(Idx("S_AddedMoney2", i), "0"));
        // Normalise takes references into both arrays, so both slots must exist. The checks inside
        // Put protect only its own writes.
        if (b->addedMoneySpecialLow && b->addedMoneySpecialHigh && i < b->addedMoneySpecialLow->size() &&
            i < b->addedMoneySpecialHigh->size())
            Normalise("special interest", (*b->addedMoneySpecialLow)[i], (*b->addedMoneySpecialHigh)[i]);
        Put(b->contractTimesSpecial, i, PlainInt(Idx("S_contract_time", i)));
        Put(b->isRegisteredSpecial, i, PlainBool(Idx("S_registered", i)));
    }
    b->timer = PlainInt("S_Timeleft");
}

void DataConverter::ConvertCompensationData() {
    auto& c = dataManager->Held<CompensationData>();
    if (!c) c = std::make_shared<CompensationData>();
    // Carries over which repairs the old game had already done. Compensation_Manager::Start tests
    // expandTrainChecked: an absent entry reads as false and lets the train-length repair run,
    // while a stored true skips it.
    c->bsCompensationChecked = ProtTruth("bsCompensationChecked", "FALSE");
    c->expandTrainChecked = ProtTruth("expandTrainCompChecked", "FALSE");
    c->expandTrainPassengerChecked = ProtTruth("expandTrainPassengerChecked", "FALSE");
    c->version3_0_1_checked = ProtTruth("version3_0_1_checked", "FALSE");
}

void DataConverter::ConvertDriverData() {
    auto& d = dataManager->Held<DriverData>();
    if (!d) d = std::make_shared<DriverData>();
    d->salaryTimer = PlainInt("Salary_nextTime");
    // The record's own length decides how many driver grades are read; a missing array reads none.
    for (size_t i = 0; i < Len(d->numOfDrivers); ++i) (*d->numOfDrivers)[i] = PlainCount(Idx("numofDrivers", i));
}

void DataConverter::ConvertSettingData() {
    auto& s = dataManager->Held<SettingData>();
    if (!s) s = std::make_shared<SettingData>();
    s->soundVolume = PlainFloat("soundVolume", 1.0f);
    // The old settings used two forms, a number where 1 means on and a text such as "TRUE". The
    // switches here default to on, whichever form they have.
    s->playTimeActive = GetPrefIntToBool("Bool_Playtime_o", 1);
    s->updateAlarm = GetPrefIntToBool("Bool_updateAlarm", 1);
    s->peaceEventGameActive = PlainTruth("Bool_peace", "TRUE");
    s->peddlerEventGameActive = PlainTruth("Bool_peddler", "TRUE");
    s->easyPurchaseType = PlainInt("EasyPurchaseType", 1);
    s->addedMoneyEffect = PlainTruth("BoolAddedMoneyEffect", "TRUE");
}
