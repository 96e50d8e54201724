Select * From Responsaveis  
