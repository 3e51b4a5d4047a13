/*
 * Sets up both banks for a scene: the designer values are loaded first, then copied into the two
 * managers before their fields and handlers are registered. The special manager also gets a
 * pointer to the normal one, whose record holds the accounts of both.
 */
#include "bank/BankModule.h"

#include "bank/BankManager.h"
#include "bank/BankSettings.h"
#include "bank/BankSpecialManager.h"
#include "platform/Engine.h"
#include "ui/MessageManager.h"

void CreateBankModule(SceneContext& ctx) {
    std::vector<std::string> problems;
    const BankSettings s = BankSettings::Load(engine::Engine::Get().resourceDir() + "/bank.json", &problems);
    for (auto& p : problems) engine::Debug::Log(p);

    auto* bank = ctx.CreateManager<BankManager>("BankManager");
    auto* special = ctx.CreateManager<BankSpecialManager>("BankSpecialManager");
    bank->rate = s.rate;
    bank->limitDeposit = s.limitDeposit;
    special->rate = s.specialRate;
    special->standardContractTimes = s.standardContractTimes;
    special->limitDeposit = s.specialLimitDeposit;
    special->bankManager = bank;
    bank->Register(*ctx.registry);
    special->Register(*ctx.registry);

    // The lambda keeps ctx by reference, so ctx must still exist when the links run.
    ctx.links.push_back([&ctx, bank, special] {
        bank->messageManager = ctx.Need<MessageManager>("BankManager.messageManager");
        special->messageManager = ctx.Need<MessageManager>("BankSpecialManager.messageManager");
    });
}
