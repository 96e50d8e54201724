Select * from RESPONSAVEIS 
