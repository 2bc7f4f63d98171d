#pragma once

#include "works/DmListaPoutPorrit.h"
#include "works/FrmSeletor.h"

#include <memory>

// "Listagem de Pout-Pourrit": the modal medley picker of the phonogram window.
//
//     TfrmListaPoutPourrit picker(this);
//     picker.pesquisa();
//     if (picker.Codigo() != 0) ...
class TfrmListaPoutPourrit : public TfrmSeletor
{
    Q_OBJECT

public:
    explicit TfrmListaPoutPourrit(QWidget* parent = nullptr);
    ~TfrmListaPoutPourrit() override;

    void Buscar() override;
    void Escolhe() override;

protected:
    void reinicia() override;
    void libera() override;

private:
    std::unique_ptr<TdmListaPoutPorrit> m_dm;
};
