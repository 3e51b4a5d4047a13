#include "shell/SettingsModule.h"

#include <nlohmann/json.hpp>

#include "bank/BankManager.h"
#include "cloud/CloudSubManager.h"
#include "economy/TouchEarning.h"
#include "network/ExpandPurchase.h"
#include "network/LineManager.h"
#include "platform/BuildSettings.h"
#include "platform/DesignerValues.h"
#include "platform/DocLinks.h"
#include "platform/Engine.h"
#include "platform/FileSystem.h"
#include "shell/SettingManager.h"
#include "shell/TutorialManager.h"
#include "shell/Update_ConnectToBlog.h"
#include "shell/Update_Reset.h"
#include "shell/button_Reset.h"
#include "ui/ContinuousPurchase.h"
#include "ui/MessageManager.h"

using nlohmann::json;

OptionValues OptionValues::Load(const std::string& file, std::vector<std::string>* errors) {
    OptionValues o;
    auto bytes = engine::FileSystem::ReadAll(file);
    json root = bytes ? json::parse(*bytes, nullptr, false) : json();
    if (!bytes || root.is_discarded() || !root.is_object()) {
        errors->push_back("settings.json cannot be read; the built-in option values stay");
        return o;
    }
    if (auto* v = engine::DesignerValue(root, "targetFrameRate");
        v && v->is_number_integer() && v->get<int>() >= 10 && v->get<int>() <= 240)
        o.targetFrameRate = v->get<int>();
    else errors->push_back("settings.json: targetFrameRate must be a whole number 10..240; 60 stays");
    auto interval = [&](const char* key, float& out) {
        auto* v = engine::DesignerValue(root, key);
        if (v && v->is_number() && v->get<double>() >= 0.02 && v->get<double>() <= 2) out = v->get<float>();
        else
            errors->push_back(std::string("settings.json: ") + key +
                              " must be 0.02..2 seconds; the built-in value stays");
    };
    interval("epFastInterval", o.epFastInterval);
    interval("epNormalInterval", o.epNormalInterval);
    if (auto* v = engine::DesignerValue(root, "developerPasswordMd5");
        v && v->is_string() && (v->get<std::string>().empty() || v->get<std::string>().size() == 32))
        o.developerPasswordMd5 = v->get<std::string>();
    else errors->push_back("settings.json: developerPasswordMd5 must be 32 hex digits or empty; the panel stays shut");
    return o;
}

void CreateSettingsModule(SceneContext& ctx) {
    auto& reg = *ctx.registry;
    std::vector<std::string> problems;
    OptionValues values = OptionValues::Load(engine::Engine::Get().resourceDir() + "/settings.json", &problems);
    for (auto& p : problems) engine::Debug::Log(p);

    auto* sm = ctx.CreateManager<SettingManager>("SettingManager");
    sm->targetFrameRate = values.targetFrameRate;
    sm->epFastInterval = values.epFastInterval;
    sm->epNormalInterval = values.epNormalInterval;
    sm->developerPasswordMd5 = values.developerPasswordMd5;
    sm->Register(reg);

    auto* reset = ctx.CreateManager<button_Reset>("button_Reset");
    reset->Register(reg);
    auto* balance = ctx.CreateManager<Update_Reset>("Update_Reset");
    balance->Register(reg);
    auto* notes = ctx.CreateManager<Update_ConnectToBlog>("Update_ConnectToBlog");
    notes->versionCode = build_settings::kPatchNoteVersion;
    notes->URL = engine::DocLinks::Resolve(build_settings::kLinkPatchNotes);
    notes->settings = sm;
    notes->Register(reg);

    auto* tm = ctx.CreateManager<TutorialManager>("TutorialManager");
    tm->Register(reg);

    ctx.links.push_back([sm, reset, balance, tm, &ctx] {
        tm->messageManager = ctx.Need<MessageManager>("TutorialManager.messageManager");
        tm->lineManager = ctx.Need<LineManager>("TutorialManager.lineManager");
        tm->bankManager = ctx.Need<BankManager>("TutorialManager.bankManager");
        reset->messageManager = ctx.Need<MessageManager>("button_Reset.messageManager");
        balance->messageManager = ctx.Need<MessageManager>("Update_Reset.messageManager");
        sm->continuousPurchase = ctx.Need<ContinuousPurchase>("SettingManager.continuousPurchase");
        sm->messageManager = ctx.Need<MessageManager>("SettingManager.messageManager");
        // The parts that read a setting ask the manager each time, so a switch takes effect at once.
        if (auto* cloud = ctx.Find<CloudSubManager>()) cloud->showSettings = [sm] { sm->ShowHeldState(); };
        for (auto* b : ctx.startOrder) {
            if (auto* ep = dynamic_cast<ExpandPurchase*>(b))
                ep->backupRecommend = [sm] { return sm->BackupRecommend(); };
            if (auto* te = dynamic_cast<TouchEarning*>(b))
                te->addedMoneyEffect = [sm] { return sm->AddedMoneyEffect(); };
        }
    });
}
