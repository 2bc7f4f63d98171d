#pragma once

#include "store/DmValidaVersao.h"

#include <QDialog>
#include <array>

class QLabel;

// "Atualização de Versão": the small window of the start-up that upgrades
// the database. Three lines tell where it is ("Verificação de Versão",
// "Atualização do Banco de Dados", "Atualização de Versão"), the one being
// worked on in bold, each ending with an OK or an error mark. The upgrade
// runs on the first showing; the window then closes itself.
class TfrmValidaVersao : public QDialog
{
    Q_OBJECT

public:
    TfrmValidaVersao(QWidget* owner, QString versaoAplicacao, int codKemoMusico);

    // True when the database's version is the program's.
    bool ValidaVersao() const;
    const ResultadoAtualizacao& resultado() const { return m_resultado; }

    // The start-up's upgrade and version check: shows the window, and when
    // the database's version still differs from the program's, says so
    // (twice, as the check is made twice). False when the program must close.
    static bool executa(QWidget* janelaPrincipal, int codKemoMusico);

    // The pauses that let each line be read; tests turn them off.
    static void definePausas(bool ativas);

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void setupUi();
    void AtualizaBase();
    void relata(const ProgressoAtualizacao& progresso);
    void negrito(int linha);
    void pausa(int milissegundos);

    QString sVersao_Aplicacao;
    int fCodKemoMusico = 0;
    int iTentativa = 0;
    ResultadoAtualizacao m_resultado;

    std::array<QLabel*, 3> m_linhas{};
    std::array<QLabel*, 3> m_ok{};
    std::array<QLabel*, 3> m_erro{};
    QLabel* lblPasso = nullptr;
};
