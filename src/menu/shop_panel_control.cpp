/*
 * Switches between store tabs: each button hands its own panel member to showOnly, which sets all
 * four panels in one pass.
 */
#include "menu/shop_panel_control.h"

namespace dt {

void ShopPanelControl::bindOperations(OperationTable& table)
{
    table.add("CoinBtn", &ShopPanelControl::CoinBtn);
    table.add("GunBtn", &ShopPanelControl::GunBtn);
    table.add("CharacterBtn", &ShopPanelControl::CharacterBtn);
    table.add("StoreBtn", &ShopPanelControl::StoreBtn);
}

void ShopPanelControl::CoinBtn() { showOnly(CoinsPanel); }
void ShopPanelControl::GunBtn() { showOnly(GunsPanel); }
void ShopPanelControl::CharacterBtn() { showOnly(CharactersPanel); }
void ShopPanelControl::StoreBtn() { showOnly(StorPanel); }

void ShopPanelControl::showOnly(const Ref<SceneObject>& shown)
{
    // Tabs are told apart by the address of the member, not by the object it refers to. Callers
    // must pass one of these members itself; a copy would match none and hide every tab.
    for (const Ref<SceneObject>* tab : {&CoinsPanel, &GunsPanel, &CharactersPanel, &StorPanel})
        if (SceneObject* panel = tab->get())
            panel->setActive(tab == &shown);
}

} // namespace dt
