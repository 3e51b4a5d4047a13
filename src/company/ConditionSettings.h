#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The designer values of safety and sanitation, read from data/condition.json. A missing or
// unusable entry keeps its built-in value and is named in `errors`.
struct ConditionSettings {
    // Safety items; the last one is the campaign with its cool-down.
    std::vector<std::string> peaceNames{"순찰 강화", "CCTV 설치", "보안요원 배치", "안전 캠페인"};
    std::vector<std::string> peaceNotes{"역마다 순찰을 늘립니다.", "승강장 구석구석을 CCTV로 지켜봅니다.",
                                        "역마다 보안요원을 배치합니다.", "시민과 함께하는 안전 캠페인 (5초 쿨타임)"};
    std::vector<std::uint64_t> peacePriceMultiples{6, 18, 40, 20};
    std::vector<int> peaceValues{3, 10, 25, 15};
    int peaceClearTime = 30;
    // A crime nobody answers counts as refused after this many seconds (0: it waits forever).
    int crimeAnswerSeconds = 60;
    // Sanitation items; the last one is the campaign.
    std::vector<std::string> sanitoryNames{"물걸레 청소", "방역 소독", "청결 캠페인"};
    std::vector<std::string> sanitoryNotes{"승강장과 계단을 물걸레로 닦습니다.", "역 전체를 방역하고 소독합니다.",
                                           "시민과 함께하는 청결 캠페인 (5초 쿨타임)"};
    std::vector<std::uint64_t> sanitoryPriceMultiples{6, 24, 14};
    std::vector<int> sanitoryValues{4, 18, 12};
    int inspectionClearTime = 40;
    // The tap panel's draining bar: its width and x when a crime starts.
    float gageBarWidth = 600;
    float gageBarX = 0;

    // Reads the file over the built-in values; problems go to `errors`.
    static ConditionSettings Load(const std::string& file, std::vector<std::string>* errors = nullptr);
};
