-- Release notes shown by the version history. Lines of a note are separated by
-- CR LF. Only versions released by this program carry notes.
INSERT INTO VERSAO_SISTEMA (COD_VERSAO_SISTEMA, COD_VERSAO, COD_TIPO, IND_LIBERADA, NOM_TITULO, DAT_LIBERACAO, TXT_DESCRICAO) VALUES
    (1, 83, 1, 'S', 'TUVRA para Linux', '2026-12-13',
     'Primeira versão do TUVRA escrita em C++ com Qt 6 para Linux.' || char(13, 10) ||
     'As janelas, as mensagens e os relatórios continuam em português do Brasil.'),
    (2, 83, 1, 'S', 'Registro de titulares, obras e fonogramas', '2026-12-13',
     'O programa mantém o registro que a associação exige do produtor fonográfico: titulares com pseudônimos, ' ||
     'endereços, telefones, contatos e coletivos; obras e pout-pourris; fonogramas com o ISRC, os titulares por ' ||
     'categoria e o cálculo automático dos percentuais.' || char(13, 10) ||
     'Os fonogramas são exportados no arquivo .IMP enviado à associação.'),
    (3, 83, 1, 'S', 'Bancos de dados SQLite', '2026-12-13',
     'Os bancos isrc_db.mdb e isrc_db_lookup.mdb mantêm os seus nomes e passam a ser arquivos SQLite.' || char(13, 10) ||
     'Eles podem ser abertos com a ferramenta sqlite3 para consulta e cópia.'),
    (4, 83, 1, 'S', 'Comando tuvra-cli', '2026-12-13',
     'O comando tuvra-cli executa sem janela as operações longas ou em lote.' || char(13, 10) ||
     'tuvra-cli init cria a pasta de dados com os bancos na versão atual, as tabelas de referência e o arquivo ' ||
     'TUVRA.ini; com as opções do produtor, cadastra também o produtor fonográfico e os parâmetros do ISRC.'),
    (5, 83, 2, 'S', 'Tabelas de referência', '2026-12-13',
     'O banco isrc_db_lookup.mdb traz os países com os códigos ISO 3166 e nomes em português, as 27 unidades da ' ||
     'federação, as categorias, os gêneros musicais, as classificações, os tipos de mídia, os arranjos, os pacotes, ' ||
     'as agregadoras, os grupos de países do ISRC, os elementos de IAG e os tipos de coletivo.'),
    (6, 83, 2, 'S', 'Lista de instrumentos', '2026-12-13',
     'A lista mestra de instrumentos, com mais de quatrocentos instrumentos em nove grupos, acompanha o programa e é ' ||
     'a base da sincronização de instrumentos.'),
    (7, 83, 2, 'S', 'Códigos sequenciais', '2026-12-13',
     'Cada novo código é obtido por uma única instrução no banco de dados. Quando uma gravação é desfeita, os ' ||
     'códigos que ela obteve voltam a ficar livres.'),
    (8, 83, 2, 'S', 'Pesquisas mais rápidas', '2026-12-13',
     'O banco de dados ganha índices para as pesquisas de pessoas e fonogramas e para as ligações entre pessoas, ' ||
     'titulares, obras e fonogramas. Bancos de versões anteriores recebem os mesmos índices na atualização.'),
    (9, 83, 3, 'S', 'CPF e CNPJ com zeros à esquerda', '2026-12-13',
     'Os números de CPF e de CNPJ são gravados com os zeros à esquerda, com 11 e 14 dígitos.' || char(13, 10) ||
     'A atualização do banco de dados completa os números já gravados.');
