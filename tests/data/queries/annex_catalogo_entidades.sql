Select * from TabEmpresa
