#include "reference/FrmSociedade.h"

#include "core/Dialogs.h"
#include "core/EditMaiusculo.h"
#include "core/Errors.h"
#include "core/Sql.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QTableView>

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

    txtSigla = new TEditMaiusculo(20, painel());
    txtSigla->setObjectName(QStringLiteral("txtSigla"));
    txtSigla->setMaximumWidth(txtSigla->fontMetrics().horizontalAdvance(u'W') * 14);
    txtNome = new TEditMaiusculo(60, painel());
    txtNome->setObjectName(QStringLiteral("txtNome"));
    ckbNacional = new QCheckBox(QStringLiteral("Nacional"), painel());
    ckbNacional->setObjectName(QStringLiteral("ckbNacional"));

    auto* sigla = new QLabel(QStringLiteral("Sigla *"), painel());
    sigla->setBuddy(txtSigla);
    auto* nome = new QLabel(QStringLiteral("Nome *"), painel());
    nome->setBuddy(txtNome);
    auto* layout = new QGridLayout(painel());
    layout->setContentsMargins(0, 4, 0, 0);
    layout->addWidget(sigla, 0, 0);
    layout->addWidget(nome, 0, 1);
    layout->addWidget(txtSigla, 1, 0);
    layout->addWidget(txtNome, 1, 1);
    layout->addWidget(ckbNacional, 1, 2);
    layout->setColumnStretch(1, 1);
}

void TfrmSociedade::carregaCampos(const QSqlRecord& linha)
{
    txtSigla->setText(linha.value(QStringLiteral("sgl_sociedade")).toString());
    txtNome->setText(linha.value(QStringLiteral("nome")).toString());
    ckbNacional->setChecked(Sql::isSet(linha.value(QStringLiteral("ind_nacional"))));
    // Long names show from their beginning.
    txtNome->setCursorPosition(0);
}

void TfrmSociedade::limpaCampos()
{
    txtSigla->clear();
    txtNome->clear();
    ckbNacional->setChecked(true);
}

bool TfrmSociedade::valida(QChar)
{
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

QVariant TfrmSociedade::gravaRegistro(QChar operacao, const QVariant& chave)
{
    Sociedade s;
    s.idSociedade = chave.toInt();
    s.sglSociedade = txtSigla->text();
    s.nome = txtNome->text();
    s.nacional = ckbNacional->isChecked();
    if (operacao == u'I')
        return m_dm.Incluir(s);
    // Only an office-owned row is left unchanged, and those never reach an alter.
    if (!m_dm.Alterar(s))
        throw DatabaseError(QStringLiteral("O registro não pode ser alterado !"));
    return s.idSociedade;
}
