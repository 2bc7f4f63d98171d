#pragma once

#include "export/DmListaFonogramas.h"

#include <QDialog>
#include <QStringList>
#include <memory>

class QButtonGroup;
class QTableView;
class TEditMaiusculo;
class TModeloLinhas;

// "Listagem de Fonogramas": the modal phonogram picker. Single pick hands
// back one ISRC (Codigo); multiple pick the ISRCs of every marked row, in
// list order (CodigosSelecionados).
class TfrmListaFonogramas : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmListaFonogramas(QWidget* parent = nullptr);
    ~TfrmListaFonogramas() override;

    // Single pick; answers the dialog's result as text.
    QString pesquisa();
    // Multiple pick; answers the dialog's result as text.
    QString PesquisaCodigos();
    // What both do before showing.
    void preparaPesquisa(bool intervalo);

    const QString& Codigo() const { return m_codigo; }
    bool IsPesquisaIntervalo() const { return m_intervalo; }
    const QStringList& CodigosSelecionados() const { return m_codigos; }

    void Buscar();
    // "Selecionar Fonogramas", double click or Enter in the grid.
    void Seleciona();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int resultado) override;

private:
    void setupUi();

    TEditMaiusculo* txtFiltro = nullptr;
    QButtonGroup* m_filtros = nullptr;
    QTableView* dbgFonogramas = nullptr;

    bool m_intervalo = true;
    QString m_codigo;
    QStringList m_codigos;
    std::unique_ptr<TdmListaFonogramas> m_dm;
    TModeloLinhas* m_modelo = nullptr;
};
