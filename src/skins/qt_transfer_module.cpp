// The entry point of the transfer module (skins/qt_transfer_module.h); built only into the module.
#include "skins/qt_transfer_module.h"

extern "C" Q_DECL_EXPORT const zephlin::TransferModule* zephlin_transfer_module() {
    static const zephlin::TransferModule module = zephlin::transferModuleOfThisBuild();
    return &module;
}
