#pragma once

#include "works/DmListaObras.h"
#include "works/FrmSeletor.h"

#include <memory>

// "Listagem de Obras": the modal work picker. Hands back the id_obra of the
// chosen work (not its visible code).
//
//     TfrmListaObras picker(this);
//     picker.pesquisa();
//     txtCodObra->setText(QString::number(picker.Codigo()));
class TfrmListaObras : public TfrmSeletor
{
    Q_OBJECT

public:
    explicit TfrmListaObras(QWidget* parent = nullptr);
    ~TfrmListaObras() override;

    void Buscar() override;
    // Nothing happens before the first search that found rows.
    void Escolhe() override;

protected:
    void reinicia() override;
    void libera() override;

private:
    std::unique_ptr<TdmListaObras> m_dm;
    bool m_pesquisado = false;
};
