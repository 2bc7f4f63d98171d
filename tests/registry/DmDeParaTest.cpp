/*
 * Exercises TDmDePara, which merges one person record (the source) into another (the target),
 * against a small database seeded by the DePara fixture. The fixture builds two records of one
 * person, a holder without pseudonyms, a person stripped of its holder and a bystander. It then
 * attaches work shares, phonogram shares and memberships to the source and the bystander. Listing
 * tests read MostraPessoaDe through registro(), and merge tests call Atualiza and read the share
 * tables back through titulares() and membros(). Refusal cases run their preparation statements,
 * snapshot every table with dump(), call Atualiza and require the snapshot unchanged.
 */
#include "registry/DmDePara.h"

#include "Cadastro.h"
#include "FixtureDados.h"
#include "core/Sql.h"

#include <QSqlRecord>
#include <gtest/gtest.h>

namespace {

// Every row of every table, so that a refused merge can be shown to change nothing.
QStringList dump(const QSqlDatabase& db)
{
    // Each row becomes "table|col1|col2…", so rows of different tables never compare equal, and
    // the list order is fixed by table name, then rowid.
    QStringList linhas;
    QSqlQuery tabelas = Sql::run(
        db, QStringLiteral(
                "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name"));
    while (tabelas.next()) {
        const QString tabela = tabelas.value(0).toString();
        // The name comes from the schema itself, never from outside.
        QSqlQuery q = Sql::run(db, QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(tabela));
        while (q.next()) {
            QStringList valores{tabela};
            for (int i = 0; i < q.record().count(); ++i)
                valores << (q.isNull(i) ? QStringLiteral("<null>") : q.value(i).toString());
            linhas << valores.join(u'|');
        }
    }
    return linhas;
}

// Two records of one real person (source and target), a third person
// without pseudonyms, a person without a holder and a bystander whose rows
// must never move.
class DePara : public FixtureDados
{
protected:
    void SetUp() override
    {
        const QSqlDatabase banco = db();
        // deP and paraP differ only by the accent in the name, and both are author and performer;
        // the last argument receives the new holder key.
        deP = Cadastro::pessoa(banco,
                               {{QStringLiteral("nome_razao"), QStringLiteral("JOSÉ DA SILVA")},
                                {QStringLiteral("is_autor"), 1},
                                {QStringLiteral("is_interprete"), 1}},
                               &deT);
        // The source gets a principal and a second pseudonym, so the merge has two different
        // pseudonyms to replace.
        dePseudoPrincipal = Cadastro::pseudonimo(banco, deT, QStringLiteral("ZÉ"), true);
        dePseudo = Cadastro::pseudonimo(banco, deT, QStringLiteral("ZEZINHO"), false);
        const int fone = Cadastro::telefone(banco, deP, QStringLiteral("11"), QStringLiteral("5555-0000"));
        Cadastro::contato(banco, deP, fone);
        Cadastro::endereco(banco, deP, {{QStringLiteral("endereco"), QStringLiteral("RUA A")}});

        paraP = Cadastro::pessoa(banco,
                                 {{QStringLiteral("nome_razao"), QStringLiteral("JOSE DA SILVA")},
                                  {QStringLiteral("is_autor"), 1},
                                  {QStringLiteral("is_interprete"), 1}},
                                 &paraT);
        // The target also has two pseudonyms, and only the second is principal; the merge must
        // pick that one, not the first inserted.
        Cadastro::pseudonimo(banco, paraT, QStringLiteral("JOSÉ"), false);
        paraPseudoPrincipal = Cadastro::pseudonimo(banco, paraT, QStringLiteral("ZÉ DA SILVA"), true);
        Cadastro::endereco(banco, paraP, {{QStringLiteral("endereco"), QStringLiteral("RUA B")}});

        semPseudoP =
            Cadastro::pessoa(banco, {{QStringLiteral("nome_razao"), QStringLiteral("SEM PSEUDÔNIMO")}}, &semPseudoT);
        // Its holder row is deleted straight after, leaving a person that still has a phone and an
        // address but no holder.
        semTitularP = Cadastro::pessoa(banco, {{QStringLiteral("nome_razao"), QStringLiteral("SEM TITULAR")}});
        Sql::run(banco, QStringLiteral("DELETE FROM ISRC_titular_tb WHERE id_pessoa = :id"),
                 {{QStringLiteral(":id"), semTitularP}});
        Cadastro::telefone(banco, semTitularP, QStringLiteral("21"), QStringLiteral("2222-0000"));
        Cadastro::endereco(banco, semTitularP, {{QStringLiteral("endereco"), QStringLiteral("RUA C")}});

        // The bystander's shares and membership must keep their own holder and pseudonym through
        // every merge.
        Cadastro::pessoa(banco, {{QStringLiteral("nome_razao"), QStringLiteral("OUTRA PESSOA")}}, &outroT);
        outroPseudo = Cadastro::pseudonimo(banco, outroT, QStringLiteral("OUTRA"), true);

        // Work shares, phonogram shares and memberships of the source and of the bystander.
        const auto obra = [&banco](int id, int titular, QVariant pseudo) {
            // Every work share is on work 1 at 50 and every phonogram share on phonogram 1 at 25;
            // only the key, holder and pseudonym vary between rows.
            Sql::run(banco,
                     QStringLiteral("INSERT INTO ISRC_obra_titular_tb (id_obra_titular, id_obra, id_titular,"
                                    " id_pseudonimo, pct_autoral) VALUES (:id, 1, :t, :p, 50)"),
                     {{QStringLiteral(":id"), id}, {QStringLiteral(":t"), titular}, {QStringLiteral(":p"), pseudo}});
        };
        const auto fonograma = [&banco](int id, int titular, QVariant pseudo) {
            Sql::run(banco,
                     QStringLiteral("INSERT INTO ISRC_fonograma_titular_tb (id_fonograma_titular, id_fonograma,"
                                    " id_titular, id_pseudonimo, pct_participacao) VALUES (:id, 1, :t, :p, 25)"),
                     {{QStringLiteral(":id"), id}, {QStringLiteral(":t"), titular}, {QStringLiteral(":p"), pseudo}});
        };
        obra(1, deT, dePseudo);
        // A null int variant binds SQL NULL, giving a source share with no pseudonym at all.
        obra(2, deT, QVariant(QMetaType::fromType<int>()));
        obra(3, outroT, outroPseudo);
        fonograma(1, deT, dePseudoPrincipal);
        fonograma(2, outroT, outroPseudo);
        // Both memberships use the same value 7, so only the holder tells them apart after a
        // merge.
        Cadastro::membro(banco, deT, 7);
        Cadastro::membro(banco, outroT, 7);
    }

    // "holder/pseudonym" of the work-holder (phonogram-holder) rows, by key.
    QStringList titulares(const char* tabela, const char* chave)
    {
        QStringList linhas;
        // Table and key names are literals from the tests themselves; a NULL pseudonym reads as
        // "-", so "12/-" means holder 12 with no pseudonym.
        QSqlQuery q = Sql::run(db(), QStringLiteral("SELECT id_titular, id_pseudonimo FROM %1 ORDER BY %2")
                                         .arg(QLatin1String(tabela), QLatin1String(chave)));
        while (q.next())
            linhas << q.value(0).toString() + u'/' + (q.isNull(1) ? QStringLiteral("-") : q.value(1).toString());
        return linhas;
    }
    QStringList membros()
    {
        QStringList linhas;
        QSqlQuery q = Sql::run(db(), QStringLiteral("SELECT id_titular FROM ISRC_titular_coletivo_tb"
                                                    " ORDER BY id_titular_coletivo"));
        while (q.next())
            linhas << q.value(0).toString();
        return linhas;
    }
    // Counts the person's rows across five personal tables; for paraP as seeded that is 3: its
    // person, holder and RUA B address.
    int linhasDaPessoa(int idPessoa)
    {
        int total = 0;
        for (const char* tabela :
             {"ISRC_pessoa_tb", "ISRC_titular_tb", "ISRC_endereco_tb", "ISRC_telefone_tb", "ISRC_contato_tb"})
            total += Cadastro::conta(db(), QLatin1String(tabela), QStringLiteral("id_pessoa = :p"),
                                     {{QStringLiteral(":p"), idPessoa}});
        return total;
    }
    QString s(int n) const { return QString::number(n); }

    TDmDePara m_dm;
    int deP = 0, deT = 0, dePseudo = 0, dePseudoPrincipal = 0;
    int paraP = 0, paraT = 0, paraPseudoPrincipal = 0;
    int semPseudoP = 0, semPseudoT = 0;
    int semTitularP = 0;
    int outroT = 0, outroPseudo = 0;
};

TEST_F(DePara, TheListCarriesHolderPrincipalPseudonymAndFirstAddress)
{
    // A second address for the source checks that the list keeps only its first one, RUA A.
    Cadastro::endereco(db(), deP, {{QStringLiteral("endereco"), QStringLiteral("RUA Z")}});
    // A row flagged deleted with -1 must stay out of the list.
    Cadastro::pessoa(db(),
                     {{QStringLiteral("nome_razao"), QStringLiteral("APAGADA")}, {QStringLiteral("is_deleted"), -1}});
    const Linhas lista = m_dm.MostraPessoaDe();
    QStringList nomes;
    for (const QSqlRecord& r : lista)
        nomes << r.value(QStringLiteral("nome_razao")).toString();
    // The list is sorted by name, so the unaccented JOSE DA SILVA (target) comes before JOSÉ DA
    // SILVA (source), putting the source at index 1.
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("JOSE DA SILVA"), QStringLiteral("JOSÉ DA SILVA"),
                                  QStringLiteral("OUTRA PESSOA"), QStringLiteral("SEM PSEUDÔNIMO"),
                                  QStringLiteral("SEM TITULAR")}));
    const QSqlRecord de = lista.at(1);
    EXPECT_EQ(de.value(QStringLiteral("id_titular")).toInt(), deT);
    EXPECT_EQ(de.value(QStringLiteral("id_pseudonimo")).toInt(), dePseudoPrincipal);
    EXPECT_EQ(de.value(QStringLiteral("endereco")).toString(), QStringLiteral("RUA A"));
    EXPECT_EQ(de.value(QStringLiteral("is_autor")).toInt(), 1);
    // Index 3 is the holder with no pseudonym and index 4 the person without a holder; both stay
    // in the list with null keys instead of being dropped.
    EXPECT_TRUE(lista.at(3).value(QStringLiteral("id_pseudonimo")).isNull());
    EXPECT_TRUE(lista.at(4).value(QStringLiteral("id_titular")).isNull());
    // The target list is expected to hold the same persons as the source list.
    EXPECT_EQ(m_dm.MostraPessoaPara().size(), lista.size());
}

// What the window shows and checks comes through registro(): a renamed column fails here.
TEST_F(DePara, RecordCarriesWhatTheWindowShows)
{
    const int id = Cadastro::pessoa(db(), {{QStringLiteral("nome_razao"), QStringLiteral("ANA")},
                                           {QStringLiteral("cod_pessoa"), 71},
                                           {QStringLiteral("cpf_cnpj"), QStringLiteral("52998224725")},
                                           {QStringLiteral("cod_kemo"), QStringLiteral("777")},
                                           {QStringLiteral("is_editora"), 1},
                                           {QStringLiteral("is_produtor_fono"), -1},
                                           {QStringLiteral("is_autor"), 1},
                                           {QStringLiteral("is_interprete"), 0},
                                           {QStringLiteral("is_musico"), 1}});
    Cadastro::endereco(db(), id,
                       {{QStringLiteral("endereco"), QStringLiteral("RUA A")},
                        {QStringLiteral("complemento"), QStringLiteral("SALA 2")},
                        {QStringLiteral("bairro"), QStringLiteral("CENTRO")},
                        {QStringLiteral("cidade"), QStringLiteral("RECIFE")}});
    // ANA is found by id rather than by position, since her place depends on where she sorts among
    // the fixture's names.
    std::optional<PessoaDePara> ana;
    for (const QSqlRecord& linha : m_dm.MostraPessoaDe()) {
        if (TDmDePara::registro(linha).idPessoa == id)
            ana = TDmDePara::registro(linha);
    }
    ASSERT_TRUE(ana.has_value());
    EXPECT_EQ(ana->codPessoa, QStringLiteral("71"));
    EXPECT_EQ(ana->nomeRazao, QStringLiteral("ANA"));
    EXPECT_EQ(ana->cpfCnpj, QStringLiteral("52998224725"));
    EXPECT_EQ(ana->codKemo, QStringLiteral("777"));
    // Mixed 1, -1 and 0 flags check that each one is read from its own column as stored.
    EXPECT_EQ(QList<int>({ana->isEditora, ana->isProdutorFono, ana->isAutor, ana->isInterprete, ana->isMusico}),
              QList<int>({1, -1, 1, 0, 1}));
    EXPECT_EQ(ana->endereco, QStringLiteral("RUA A"));
    EXPECT_EQ(ana->complemento, QStringLiteral("SALA 2"));
    EXPECT_EQ(ana->bairro, QStringLiteral("CENTRO"));
    EXPECT_EQ(ana->cidade, QStringLiteral("RECIFE"));
    // A cod_kemo of 777 is not the default musician's code, so ehMusicoPadrao gives false.
    EXPECT_FALSE(TDmDePara::ehMusicoPadrao(*ana));
}

TEST_F(DePara, MovesSharesAndMembershipsToTheTargetUnderItsPrincipalPseudonym)
{
    ASSERT_EQ(m_dm.Atualiza(deP, paraP), TDmDePara::Resultado::Atualizado);

    // Whatever pseudonym the source's row had, or none.
    const QString alvo = s(paraT) + u'/' + s(paraPseudoPrincipal);
    const QString outro = s(outroT) + u'/' + s(outroPseudo);
    // Work rows 1 and 2 had dePseudo and no pseudonym; both now carry the target holder with its
    // principal pseudonym, while row 3 of the bystander is untouched.
    EXPECT_EQ(titulares("ISRC_obra_titular_tb", "id_obra_titular"), (QStringList{alvo, alvo, outro}));
    EXPECT_EQ(titulares("ISRC_fonograma_titular_tb", "id_fonograma_titular"), (QStringList{alvo, outro}));
    // Memberships are read in key order, so the source's membership stays first but now names
    // paraT.
    EXPECT_EQ(membros(), (QStringList{s(paraT), s(outroT)}));

    // The source is gone with everything of its own; the target keeps its pseudonyms.
    EXPECT_EQ(linhasDaPessoa(deP), 0);
    // The source's two pseudonyms are deleted along with its holder.
    EXPECT_EQ(Cadastro::conta(db(), QStringLiteral("ISRC_titular_pseudonimo_tb"), QStringLiteral("id_titular = :t"),
                              {{QStringLiteral(":t"), deT}}),
              0);
    EXPECT_EQ(Cadastro::conta(db(), QStringLiteral("ISRC_titular_pseudonimo_tb"), QStringLiteral("id_titular = :t"),
                              {{QStringLiteral(":t"), paraT}}),
              2);
    // Still three rows, the target's own: the source's address, phone and contact do not end up
    // under paraP.
    EXPECT_EQ(linhasDaPessoa(paraP), 3);
}

TEST_F(DePara, TargetWithoutPrincipalPseudonymLeavesTheMovedRowsWithout)
{
    // semPseudoP's holder has no principal pseudonym, so the moved rows get that holder and a NULL
    // pseudonym, shown as "/-".
    ASSERT_EQ(m_dm.Atualiza(deP, semPseudoP), TDmDePara::Resultado::Atualizado);
    const QString alvo = s(semPseudoT) + QStringLiteral("/-");
    // Only the first two work rows came from the source; the third is the bystander's and is left
    // out of the comparison.
    EXPECT_EQ(titulares("ISRC_obra_titular_tb", "id_obra_titular").mid(0, 2), (QStringList{alvo, alvo}));
    EXPECT_EQ(titulares("ISRC_fonograma_titular_tb", "id_fonograma_titular").first(), alvo);
    EXPECT_EQ(membros().first(), s(semPseudoT));
}

TEST_F(DePara, ASourceWithoutHolderMergesItsPersonalRecords)
{
    QString erro;
    // The error text is streamed into the failure message, so an unexpected refusal shows why.
    ASSERT_EQ(m_dm.Atualiza(semTitularP, paraP, &erro), TDmDePara::Resultado::Atualizado) << erro.toStdString();
    EXPECT_EQ(linhasDaPessoa(semTitularP), 0);
    EXPECT_EQ(linhasDaPessoa(paraP), 3);
    // With no holder behind the source, no share moves: work row 1 still belongs to deT with
    // dePseudo.
    EXPECT_EQ(titulares("ISRC_obra_titular_tb", "id_obra_titular").first(), s(deT) + u'/' + s(dePseudo));
}

TEST_F(DePara, ASourceNobodyReferencesMayGoIntoATargetWithoutHolder)
{
    // A target without a holder is accepted here because no share or membership names semPseudoT.
    ASSERT_EQ(m_dm.Atualiza(semPseudoP, semTitularP), TDmDePara::Resultado::Atualizado);
    EXPECT_EQ(linhasDaPessoa(semPseudoP), 0);
    // The source's holder row is removed too, even though the target has none to take its place.
    EXPECT_EQ(Cadastro::conta(db(), QStringLiteral("ISRC_titular_tb"), QStringLiteral("id_titular = :t"),
                              {{QStringLiteral(":t"), semPseudoT}}),
              0);
}

// Each refusal, and a failure half-way, leaves every table exactly as it was.
struct CasoRecusa
{
    const char* nome;
    const char* preparo; // statements run first, one a line (:de is the source), or empty
    const char* de;      // which person is the source / target
    const char* para;
    TDmDePara::Resultado esperado;
};

// Lets googletest print a case by its name instead of its raw bytes.
void PrintTo(const CasoRecusa& caso, std::ostream* saida)
{
    *saida << caso.nome;
}

class RecusaDePara : public DePara, public testing::WithParamInterface<CasoRecusa>
{
protected:
    // Maps a case's label to a fixture id; any other label, such as "ninguem", gets 4242, an id
    // the cases expect to match no person.
    int pessoa(const char* qual)
    {
        const QString q = QLatin1String(qual);
        if (q == u"de")
            return deP;
        if (q == u"para")
            return paraP;
        if (q == u"semTitular")
            return semTitularP;
        return 4242;
    }
};

TEST_P(RecusaDePara, ChangesNothing)
{
    const CasoRecusa& caso = GetParam();
    // Each non-empty line is one statement, and :de is bound to the source's id only in statements
    // that mention it.
    for (const QString& comando : QString::fromUtf8(caso.preparo).split(u'\n', Qt::SkipEmptyParts))
        Sql::run(db(), comando,
                 comando.contains(QStringLiteral(":de")) ? QVariantMap{{QStringLiteral(":de"), deP}} : QVariantMap());
    // The snapshot is taken after the preparation, so only what Atualiza does is compared.
    const QStringList antes = dump(db());
    QString erro;
    EXPECT_EQ(m_dm.Atualiza(pessoa(caso.de), pessoa(caso.para), &erro), caso.esperado);
    EXPECT_EQ(dump(db()), antes);
    // Only the Erro result is expected to carry a message; every other refusal leaves erro empty.
    EXPECT_EQ(erro.isEmpty(), caso.esperado != TDmDePara::Resultado::Erro);
}

// The cases are: the same person on both sides; a referenced source into a holderless target; the
// same with only the membership left; a source named as producer in the parameters; a source or
// target given the default musician's code; a missing source (4242) or a deleted target; and a
// trigger that aborts every delete from ISRC_pessoa_tb. Each generated test is named after its
// case's nome.
INSTANTIATE_TEST_SUITE_P(
    Recusas, RecusaDePara,
    testing::Values(
        CasoRecusa{"SamePersonOnBothSides", "", "de", "de", TDmDePara::Resultado::MesmaPessoa},
        CasoRecusa{"ReferencedSourceIntoTargetWithoutHolder", "", "de", "semTitular",
                   TDmDePara::Resultado::DestinoSemTitular},
        CasoRecusa{"MembershipAloneIsAReference",
                   "DELETE FROM ISRC_obra_titular_tb WHERE id_obra_titular IN (1, 2)\n"
                   "DELETE FROM ISRC_fonograma_titular_tb WHERE id_fonograma_titular = 1",
                   "de", "semTitular", TDmDePara::Resultado::DestinoSemTitular},
        CasoRecusa{"SourceIsTheParametersProducer",
                   "INSERT INTO ISRC_parametro_tb (id_parametro, id_produtor_fonografico) VALUES (1, :de)", "de",
                   "para", TDmDePara::Resultado::ProdutorDosParametros},
        CasoRecusa{"SourceIsTheDefaultMusician",
                   "UPDATE ISRC_pessoa_tb SET cod_kemo = '14132870' WHERE id_pessoa = :de", "de", "para",
                   TDmDePara::Resultado::MusicoPadrao},
        CasoRecusa{"TargetIsTheDefaultMusician",
                   "UPDATE ISRC_pessoa_tb SET cod_kemo = '14132870' WHERE nome_razao = 'JOSE DA SILVA'", "de", "para",
                   TDmDePara::Resultado::MusicoPadrao},
        CasoRecusa{"SourceNoLongerThere", "", "ninguem", "para", TDmDePara::Resultado::PessoaInexistente},
        CasoRecusa{"DeletedTarget", "UPDATE ISRC_pessoa_tb SET is_deleted = -1 WHERE nome_razao = 'JOSE DA SILVA'",
                   "de", "para", TDmDePara::Resultado::PessoaInexistente},
        // The last statement fails after every other has run: all of them are undone.
        CasoRecusa{"FailureOnTheLastStatement",
                   "CREATE TRIGGER nega BEFORE DELETE ON ISRC_pessoa_tb BEGIN SELECT RAISE(ABORT, 'negado'); END", "de",
                   "para", TDmDePara::Resultado::Erro}),
    [](const testing::TestParamInfo<CasoRecusa>& p) { return std::string(p.param.nome); });

} // namespace
