/*
 * Edits the authors' societies through TfrmListaEdicao, which receives id_sociedade as the key
 * column and runs the list and the edit cycle itself. This class supplies the hooks: reading the
 * list, filling and clearing the three fields, validating, saving and deleting through
 * TDmSociedade. Rows for which TfrmListaEdicao::linhaDoEscritorio holds are marked as protected,
 * and the Delete key is set to remove a row.
 */
#include "reference/FrmSociedade.h"

#include "core/Dialogs.h"
#include "core/EditMaiusculo.h"
#include "core/Errors.h"
#include "core/Formulario.h"
#include "core/Sql.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QTableView>

using Formulario::nomeado;

TfrmSociedade::TfrmSociedade(const Abertura& abertura, QWidget* parent)
    : TfrmListaEdicao(QStringLiteral("id_sociedade"), abertura, parent)
{
    setupUi();
    setMostraErroBanco(false);
    setTeclaDeleteExclui(true);
    setLinhaProtegida(&TfrmListaEdicao::linhaDoEscritorio);
    // The table belongs to no record: its list opens with the window.
    MostraDados();
}

void TfrmSociedade::setupUi()
{
    setObjectName(QStringLiteral("frmSociedade"));
    setWindowTitle(QStringLiteral("Sociedades Autorais"));

    grade()->setObjectName(QStringLiteral("DbgSociedade"));
    modelo()->setColunas(
        {{QStringLiteral("sgl_sociedade"), QStringLiteral("Sigla")}, {QStringLiteral("nome"), QStringLiteral("Nome")}});
    grade()->setMinimumSize(560, 260);

    QWidget* p = painel();
    txtSigla = nomeado(new TEditMaiusculo(20, p), "txtSigla");
    // The sigla field is capped at the width of 14 'W' characters, which is enough for its
    // 20-character upper-case text.
    txtSigla->setMaximumWidth(txtSigla->fontMetrics().horizontalAdvance(u'W') * 14);
    txtNome = nomeado(new TEditMaiusculo(60, p), "txtNome");
    ckbNacional = nomeado(new QCheckBox(QStringLiteral("Nacional"), p), "ckbNacional");

    auto* layout = new QGridLayout(p);
    layout->setContentsMargins(0, 4, 0, 0);
    Formulario::campo(layout, 0, 0, QStringLiteral("Sigla *"), txtSigla);
    Formulario::campo(layout, 0, 1, QStringLiteral("Nome *"), txtNome);
    layout->addWidget(ckbNacional, 1, 2);
    layout->setColumnStretch(1, 1);
}

void TfrmSociedade::carregaCampos(const QSqlRecord& linha)
{
    mostra(TDmSociedade::registro(linha));
}

void TfrmSociedade::mostra(const Sociedade& s)
{
    txtSigla->carrega(s.sglSociedade);
    txtNome->carrega(s.nome);
    ckbNacional->setChecked(s.nacional);
    // Long names show from their beginning.
    txtNome->setCursorPosition(0);
}

Sociedade TfrmSociedade::digitado() const
{
    Sociedade s;
    s.sglSociedade = txtSigla->text();
    s.nome = txtNome->text();
    s.nacional = ckbNacional->isChecked();
    return s;
}

void TfrmSociedade::limpaCampos()
{
    txtSigla->clear();
    txtNome->clear();
    // A new society starts as national.
    ckbNacional->setChecked(true);
}

bool TfrmSociedade::valida(Operacao)
{
    // Text made only of spaces counts as empty. The sigla is checked before the name, so focus
    // goes to the first missing field.
    if (txtSigla->text().trimmed().isEmpty()) {
        Dialogs::warning(captionAtencao(), QStringLiteral("Sigla obrigatória !"));
        txtSigla->setFocus();
        return false;
    }
    if (txtNome->text().trimmed().isEmpty()) {
        Dialogs::warning(captionAtencao(), QStringLiteral("Nome obrigatório !"));
        txtNome->setFocus();
        return false;
    }
    return true;
}

QVariant TfrmSociedade::gravaRegistro(Operacao operacao, const QVariant& chave)
{
    Sociedade s = digitado();
    // On an inclusion the key may be invalid, so toInt gives 0. Incluir's return value then
    // becomes the key of the new row.
    s.idSociedade = chave.toInt();
    if (operacao == Operacao::Inclusao)
        return m_dm.Incluir(s);
    // Only an office-owned row is left unchanged, and those never reach an alter.
    if (!m_dm.Alterar(s))
        throw DatabaseError(QStringLiteral("O registro não pode ser alterado !"));
    // After an alteration the key stays the same.
    return s.idSociedade;
}
