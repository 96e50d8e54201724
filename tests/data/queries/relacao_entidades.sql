select * from TABEMPRESA
