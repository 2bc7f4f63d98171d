#include "works/FrmDadosPoutPorrit.h"

#include "core/Aplicacao.h"
#include "core/Dialogs.h"
#include "core/EditMaiusculo.h"
#include "core/Errors.h"
#include "core/FraIAEC.h"
#include "core/Protegido.h"
#include "works/FrmPoutPorritObra.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TfrmDadosPoutPorrit::TfrmDadosPoutPorrit(const Abertura& abertura, int idPoutPorrit, QWidget* parent)
    : TfrmFormBasico(abertura, parent), iId_PoutPorrit(idPoutPorrit)
{
    setupUi();
    fraDadosPoutPorrit->onFormInsere = [this] {
        txtNome->setFocus();
        return true;
    };
    fraDadosPoutPorrit->onFormAltera = [] { return true; };
    fraDadosPoutPorrit->onFormGrava = [this](QChar) { return FormGrava(); };
    fraDadosPoutPorrit->onFormDeleta = [this] { FormDeleta(); };
    fraDadosPoutPorrit->onFormCancela = [this] { FormCancela(); };
    fraDadosPoutPorrit->onFormLock = [this](QChar, bool editando) { FormLock(editando); };
    FormLock(false);
}

void TfrmDadosPoutPorrit::setupUi()
{
    setObjectName(QStringLiteral("frmDadosPoutPorrit"));
    setWindowTitle(QStringLiteral("Dados do Pout-Pourrit"));
    QWidget* c = corpo();

    fraDadosPoutPorrit = new TfraIAEC(c);
    fraDadosPoutPorrit->setObjectName(QStringLiteral("fraDadosPoutPorrit"));
    fraDadosPoutPorrit->cmd_cad_novo->hide();
    btnObras = new QPushButton(QStringLiteral("Obras"), c);
    btnObras->setObjectName(QStringLiteral("btnObras"));
    btnObras->setAutoDefault(false);
    btnObras->setEnabled(false);
    connect(btnObras, &QPushButton::clicked, this, [this] { protegido([this] { btnObrasClick(); }); });
    auto* barra = new QHBoxLayout;
    barra->addWidget(fraDadosPoutPorrit);
    barra->addStretch();
    barra->addWidget(btnObras);

    pnlCodigo = new QLineEdit(c);
    pnlCodigo->setObjectName(QStringLiteral("pnlCodigo"));
    pnlCodigo->setReadOnly(true);
    pnlCodigo->setFocusPolicy(Qt::NoFocus);
    pnlCodigo->setAlignment(Qt::AlignCenter);
    pnlCodigo->setMaximumWidth(pnlCodigo->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 16);
    txtNome = new TEditMaiusculo(90, c);
    txtNome->setObjectName(QStringLiteral("txtNome"));
    txtNome->setMinimumWidth(txtNome->fontMetrics().averageCharWidth() * 60);
    txtCodIWC = new TEditMaiusculo(11, c);
    txtCodIWC->setObjectName(QStringLiteral("txtCodIWC"));
    txtCodIWC->setMaximumWidth(txtCodIWC->fontMetrics().horizontalAdvance(QStringLiteral("WWWWWWWWWWW")) + 16);

    auto* campos = new QGridLayout;
    const auto rotulo = [c](const QString& texto, QWidget* campo) {
        auto* r = new QLabel(texto, c);
        r->setBuddy(campo);
        return r;
    };
    campos->addWidget(rotulo(QStringLiteral("Código"), pnlCodigo), 0, 0);
    campos->addWidget(pnlCodigo, 1, 0);
    campos->addWidget(rotulo(QStringLiteral("Nome *"), txtNome), 0, 1);
    campos->addWidget(txtNome, 1, 1);
    campos->addWidget(rotulo(QStringLiteral("Cód. ISWC"), txtCodIWC), 0, 2);
    campos->addWidget(txtCodIWC, 1, 2);
    campos->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(c);
    layout->addLayout(barra);
    layout->addLayout(campos);
    layout->addStretch();
}

void TfrmDadosPoutPorrit::aoMostrar()
{
    if (iId_PoutPorrit > 0) {
        carregaCampos();
        fraDadosPoutPorrit->cmd_cad_altera->click();
    } else {
        fraDadosPoutPorrit->cmd_cad_novo->click();
    }
}

void TfrmDadosPoutPorrit::carregaCampos()
{
    const Linhas linhas = m_dm.MostraDados(iId_PoutPorrit);
    const QSqlRecord r = linhas.isEmpty() ? linhas.colunas : linhas.at(0);
    pnlCodigo->setText(r.value(QStringLiteral("cod_poutporrit")).toString());
    txtNome->carrega(r.value(QStringLiteral("nome")).toString());
    txtCodIWC->carrega(r.value(QStringLiteral("cod_IWC")).toString().trimmed());
}

void TfrmDadosPoutPorrit::FormLock(bool editando)
{
    txtNome->setEnabled(editando);
    txtCodIWC->setEnabled(editando);
    // While a new medley is typed it has no id for its works to hang on.
    btnObras->setEnabled(iId_PoutPorrit <= 0 ? !editando : editando);
}

bool TfrmDadosPoutPorrit::FormGrava()
{
    if (txtNome->text().trimmed().isEmpty()) {
        Dialogs::warning(captionAtencao(), QStringLiteral("Nome obrigatório !"));
        txtNome->setFocus();
        return false;
    }
    PoutPorrit p;
    p.idPoutPorrit = iId_PoutPorrit;
    p.nome = txtNome->text();
    p.codIWC = txtCodIWC->text();
    const bool novo = iId_PoutPorrit <= 0;
    try {
        p = m_dm.Grava(p);
    } catch (const DatabaseError& erro) {
        p_bDbErro = true;
        Dialogs::information(TAplicacao::titulo(), erro.text());
        Dialogs::warning(windowTitle(), QStringLiteral("Ocorreu um erro ao gravar, verifique os dados !"));
        return false;
    }
    // Only a committed save gives the window its medley.
    iId_PoutPorrit = p.idPoutPorrit;
    Dialogs::information(windowTitle(), QStringLiteral("Os dados foram gravados !"));
    carregaCampos();
    if (novo)
        btnObrasClick();
    return true;
}

void TfrmDadosPoutPorrit::FormCancela()
{
    if (iId_PoutPorrit <= 0) {
        close();
        return;
    }
    carregaCampos();
}

void TfrmDadosPoutPorrit::FormDeleta()
{
    if (iId_PoutPorrit <= 0 || m_dm.MostraDados(iId_PoutPorrit).isEmpty())
        return;
    if (!Dialogs::ask(captionAtencao(), QStringLiteral("Confirma Exclusão ?")))
        return;
    const QString recusa =
        QStringLiteral("O Pout-Pourrit não pode ser excluído por estar sendo utilizado num Fonograma!");
    try {
        if (m_dm.Excluir(iId_PoutPorrit))
            Dialogs::warning(windowTitle(), QStringLiteral("Registro Excluído !"));
        else
            Dialogs::error(windowTitle(), recusa);
    } catch (const DatabaseError& erro) {
        Dialogs::error(windowTitle(), comMotivo(QStringLiteral("O registro não pode ser excluído !"), erro));
    }
    close();
}

void TfrmDadosPoutPorrit::btnObrasClick()
{
    Abertura abertura;
    abertura.janela = this;
    auto* janela = new TfrmPoutPorritObra(abertura);
    janela->iId_PoutPorrit = iId_PoutPorrit;
    if (QMdiArea* area = mdiArea())
        area->addSubWindow(janela);
    janela->show();
}
